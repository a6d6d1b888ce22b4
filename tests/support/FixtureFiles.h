#pragma once

// Writes the files a test reads back (workspaces, universes, reports) into
// its temporary folder, and builds report lines as the game writes them.

#include <QByteArray>
#include <QByteArrayList>
#include <QDir>
#include <QFile>
#include <QString>

namespace korvane::testing {

// Writes bytes to path; a fixture that cannot be written ends the test run,
// as nothing after it would mean anything.
inline void writeFixture(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write fixture %s", qPrintable(path));
}

// Writes bytes to dir/name and returns the file's path.
inline QString writeFixture(const QString &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = QDir(dir).filePath(name);
    writeFixture(path, bytes);
    return path;
}

// The file's bytes; empty when it cannot be read.
inline QByteArray readFixture(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// Joins lines with CR LF, the line end the game writes, with a final break.
inline QByteArray crlfLines(const QByteArrayList &lines)
{
    QByteArray out;
    for (const QByteArray &line : lines)
        out += line + "\r\n";
    return out;
}

// A planet report line of 36 tab-separated fields; fields not named stay empty.
// Field numbers count from 1 as the report's columns do.
class ReportLine {
public:
    ReportLine(const QByteArray &name, const QByteArray &owner) : m_fields(36)
    {
        m_fields[0] = name;
        m_fields[1] = owner;
    }
    ReportLine &set(int field, const QByteArray &value)
    {
        m_fields[field - 1] = value;
        return *this;
    }
    ReportLine &age(int years) { return set(4, QByteArray::number(years)); }
    // Gravity with its unit sign; temperature and radiation with their two.
    ReportLine &env(const QByteArray &grav, const QByteArray &temp, const QByteArray &rad)
    {
        return set(21, grav).set(22, temp).set(23, rad);
    }
    ReportLine &orig(const QByteArray &grav, const QByteArray &temp, const QByteArray &rad)
    {
        return set(24, grav).set(25, temp).set(26, rad);
    }
    QByteArray bytes() const { return m_fields.join('\t'); }
    operator QByteArray() const { return bytes(); }

private:
    QByteArrayList m_fields;
};

inline QByteArray g(const char *value) { return QByteArray(value) + "g"; }
inline QByteArray degrees(int value) { return QByteArray::number(value) + "\xB0" "C"; } // Windows-1252 degree sign
inline QByteArray mR(int value) { return QByteArray::number(value) + "mR"; }

// A report's header row cut after its first ten column names.
inline const QByteArray ReportHeader =
    "Planet Name\tOwner\tStarbase\tReport Age\tPopulation\tValue\tProduction Queue\tMines\tFactories\tDef %";

// A report's header row with all 36 column names, as the game writes it.
inline const QByteArray FullReportHeader =
    "Planet Name\tOwner\tStarbase\tReport Age\tPopulation\tValue\tProduction Q\tMines\tFactories\tDef %\t"
    "Surface Ironium\tSurface Boranium\tSurface Germanium\tIronium MR\tBoranium MR\tGermanium MR\t"
    "Ironium MC\tBoranium MC\tGermanium MC\tResources\tGravity\tTemperature\tRadiation\tOrig Gravity\t"
    "Orig Temperature\tOrig Radiation\tMax Terraforming\tCapacity\tScan\tPen Scan\tDriver\tDriver Warp\t"
    "Routing\tGate Range\tGate Mass\tPct Damage";

} // namespace korvane::testing
