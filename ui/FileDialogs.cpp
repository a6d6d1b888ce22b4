/*
 * The three ask functions share one path: the file remembered under the key goes into the options,
 * the dialog of the wanted kind runs through dialogs(), and a non-empty answer has its first file
 * stored under the key and is returned. An empty answer beeps unless Quiet and returns empty,
 * leaving the store unchanged.
 */
#include "FileDialogs.h"

#include "SettingsStore.h"

namespace korvane {

namespace {

enum class Kind { Open, OpenMany, Save };

QStringList ask(Kind kind, QWidget *parent, SettingsStore &store, const QString &key, FileDialogOptions options,
                OnCancel onCancel)
{
    // options is a copy taken by value, so the caller's own selectedFile is left untouched.
    options.selectedFile = rememberedFile(store, key);
    QStringList chosen;
    switch (kind) {
    case Kind::Open:
        chosen = QStringList{dialogs().openFile(parent, options)};
        break;
    case Kind::OpenMany:
        chosen = dialogs().openFiles(parent, options);
        break;
    case Kind::Save:
        chosen = QStringList{dialogs().saveFile(parent, options)};
        break;
    }
    // A single-file dialog reports a cancel as one empty string, the many-file dialog as an empty
    // list; both count as cancelled.
    if (chosen.isEmpty() || chosen.first().isEmpty()) {
        if (onCancel == OnCancel::Beep)
            dialogs().beep();
        return {};
    }
    // Only the first of several files is stored.
    store.WriteText(key, chosen.first());
    return chosen;
}

} // namespace

QString rememberedFile(const SettingsStore &store, const QString &key) { return store.ReadPreference(key); }

QString askOpenFile(QWidget *parent, SettingsStore &store, const QString &key, FileDialogOptions options,
                    OnCancel onCancel)
{
    // value(0) turns the empty list of a cancel into an empty string.
    return ask(Kind::Open, parent, store, key, std::move(options), onCancel).value(0);
}

QStringList askOpenFiles(QWidget *parent, SettingsStore &store, const QString &key, FileDialogOptions options,
                         OnCancel onCancel)
{
    return ask(Kind::OpenMany, parent, store, key, std::move(options), onCancel);
}

QString askSaveFile(QWidget *parent, SettingsStore &store, const QString &key, FileDialogOptions options,
                    OnCancel onCancel)
{
    return ask(Kind::Save, parent, store, key, std::move(options), onCancel).value(0);
}

} // namespace korvane
