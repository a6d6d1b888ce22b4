#pragma once

#include "Text.h"

#include <QString>
#include <functional>
#include <memory>

class QSettings;

namespace korvane {

// A value of the settings store that is absent or of the other kind.
class ESettingsStoreError : public KorvaneError {
public:
    using KorvaneError::KorvaneError;
};

// The per-user preferences store: text values and 32-bit integer flags,
// kept apart. On Windows it is the registry key
// HKEY_CURRENT_USER\Software\Vevezaze\Korvane; elsewhere a file in the
// user's configuration folder that records each value's kind.
class SettingsStore {
public:
    // The user's own store.
    SettingsStore();
    // A store in the given file (tests, portable use).
    explicit SettingsStore(const QString &fileName);
    ~SettingsStore();

    // Absent: empty text. A flag stored under the name is an error.
    QString ReadText(const QString &name) const;
    // A text preference (a remembered path, an option): a value of the other
    // kind reads as absent, so a damaged store never stops a window; the next
    // write replaces it.
    QString ReadPreference(const QString &name) const;
    void WriteText(const QString &name, const QString &value);

    // True when not 0. Absent, or stored as text: an error.
    bool ReadFlag(const QString &name) const;
    int ReadInteger(const QString &name) const;
    void WriteFlag(const QString &name, bool value);
    void WriteInteger(const QString &name, int value);

    bool contains(const QString &name) const;
    void remove(const QString &name);
    // Writes what was changed to the store now. Throws ESettingsStoreError
    // when it could not be written; the values stay pending for a later try.
    void sync();
    QString fileName() const;

private:
    std::function<QSettings *()> m_open;
    std::unique_ptr<QSettings> m_settings;
};

} // namespace korvane
