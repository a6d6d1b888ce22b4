#pragma once

#include <QString>
#include <QStringList>

namespace korvane {

// The comma list of the planet information files field: items separated by
// commas, blanks or both; an item in double quotes may hold blanks and
// commas, a doubled double quote standing for one.
QStringList parseCommaList(const QString &text);
QString formatCommaList(const QStringList &items);

} // namespace korvane
