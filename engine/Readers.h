#pragma once

#include "Reporter.h"
#include "Workspace.h"

#include <QByteArrayView>
#include <QString>

namespace korvane {

// Reads the universe definition file into the planet slots and rebuilds the
// planet index. Returns false after showing its message; throws
// EConvertError for a malformed number.
bool ReadUniverseFile(Workspace &ws, const QString &path, Reporter &reporter);

// Merges one planet report into the planet slots. Returns false when the
// run has to end (after the message); throws EConvertError and EFileError.
bool ReadPlanetReport(Workspace &ws, const QString &path, Reporter &reporter);

// The source player of a report: its extension less the first two
// characters (".p12" gives 12). False when that is no number.
bool SourcePlayerFromPath(const QString &path, int &player);

// Field readers over one report line, which each of them shortens.
QByteArrayView NextField(QByteArrayView &line);
int32_t NextIntField(QByteArrayView &line);
// The owner field of a report line (its second field) by the same rule, so
// that a line cut right after the owner still names one.
QByteArrayView ReportLineOwner(QByteArrayView line);

} // namespace korvane
