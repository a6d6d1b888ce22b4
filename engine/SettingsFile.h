#pragma once

#include "Reporter.h"
#include "Workspace.h"

#include <QString>
#include <QStringList>

namespace korvane {

// The workspace file (.kvs): lines of key=value.

// Reads a workspace file into ws (which the caller has reset or left as
// it was). False when the file could not be read or is obsolete (after the
// message). A malformed integer throws EConvertError. Either way ws is left
// as it was: only a file that loads completely is taken over.
bool LoadSettings(Workspace &ws, const QString &path, Reporter &reporter);

// The lines of the workspace file for ws, in the order they are written.
QStringList BuildSettings(const Workspace &ws);

// Writes lines to path, replacing the file only once all of it is written:
// Windows-1252 when every character fits, else UTF-8 with a byte-order mark.
// Throws EFileError("Cannot create file ...") on failure.
void WriteSettingsFile(const QString &path, const QStringList &lines);

// Decodes a workspace file: UTF-8 after a byte-order mark, else Windows-1252.
QString decodeSettingsText(const QByteArray &bytes);

} // namespace korvane
