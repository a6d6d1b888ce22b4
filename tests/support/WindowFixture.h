#pragma once

// What a window test sets up for each case: a temporary folder, a settings
// store in it and the fake dialogs that answer for the user. A test class
// derives from it and calls setUpWindows() / tearDownWindows() from its
// init() / cleanup().

#include "FakeDialogs.h"

#include "SettingsStore.h"

#include <QTemporaryDir>
#include <memory>

namespace korvane::testing {

class WindowFixture {
protected:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<SettingsStore> m_store;
    std::unique_ptr<FakeDialogs> m_dialogs;

    void setUpWindows()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_store = std::make_unique<SettingsStore>(m_dir->filePath("store.conf"));
        m_dialogs = std::make_unique<FakeDialogs>();
    }
    void tearDownWindows()
    {
        m_dialogs.reset();
        m_store.reset();
        m_dir.reset();
    }
};

} // namespace korvane::testing
