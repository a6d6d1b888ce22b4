#pragma once

// The window fixture with the main window, for the tests that start where
// the user does.

#include "WindowFixture.h"

#include "TdfmMain.h"

namespace korvane::testing {

class MainWindowFixture : public WindowFixture {
protected:
    std::unique_ptr<TdfmMain> m_main;

    // The main window on the store, started on a workspace (none: empty).
    TdfmMain &openMain(const QString &start = QString())
    {
        m_main = std::make_unique<TdfmMain>(*m_store, start);
        m_main->show();
        return *m_main;
    }
    void tearDownWindows()
    {
        m_main.reset();
        WindowFixture::tearDownWindows();
    }
};

} // namespace korvane::testing
