#pragma once

#include "UserDialogs.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace korvane {

class SettingsStore;

// The file dialogs of the windows remember the file last chosen in each,
// under a preference of its own (LastInitOpen, LastTemplateSave, ...): the
// dialog opens on that file, and a file chosen becomes the one remembered.
// A cancelled dialog beeps unless Quiet, and leaves the preference alone.
enum class OnCancel { Beep, Quiet };

// The file last chosen in the dialog that remembers it under key; empty
// before the first choice.
QString rememberedFile(const SettingsStore &store, const QString &key);

// The dialogs themselves, through dialogs(). The options' selectedFile is
// the remembered file; their directory is where a first dialog starts.
// Empty results: cancelled.
QString askOpenFile(QWidget *parent, SettingsStore &store, const QString &key, FileDialogOptions options,
                    OnCancel onCancel = OnCancel::Beep);
// Remembers the first of the files chosen.
QStringList askOpenFiles(QWidget *parent, SettingsStore &store, const QString &key, FileDialogOptions options,
                         OnCancel onCancel = OnCancel::Beep);
QString askSaveFile(QWidget *parent, SettingsStore &store, const QString &key, FileDialogOptions options,
                    OnCancel onCancel = OnCancel::Beep);

} // namespace korvane
