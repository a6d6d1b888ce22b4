#pragma once

// Helpers shared by the engine's test classes: a reporter that records what
// the engine tells the user, and small writers for fixture files.

#include "CellColors.h"
#include "Reporter.h"
#include "Tables.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QDir>
#include <QFile>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

namespace korvane {

// Shown by QCOMPARE when two cell colours differ.
inline char *toString(const TCellColor &c)
{
    const QString text = QStringLiteral("text %1 on %2").arg(ColorToCss(c.FColor), ColorToCss(c.BColor));
    return qstrdup(text.toLatin1().constData());
}

} // namespace korvane

Q_DECLARE_METATYPE(korvane::TCellColor)

namespace korvane::testing {

class RecordingReporter : public Reporter {
public:
    enum class Kind { Information, Error };
    struct Message {
        Kind kind;
        QString text;
    };

    QList<Message> messages;
    QStringList progressLabels; // progressBegin and progressText labels, in order
    QList<int> progressMaxima;  // progressBegin and progressMaximum values, in order
    int begins = 0;
    int ends = 0;
    int steps = 0;

    void information(const QString &text) override { messages.append({Kind::Information, text}); }
    void error(const QString &text) override { messages.append({Kind::Error, text}); }

    void progressBegin(const QString &label, int maximum) override
    {
        ++begins;
        progressLabels << label;
        progressMaxima << maximum;
    }
    void progressText(const QString &label) override { progressLabels << label; }
    void progressMaximum(int maximum) override { progressMaxima << maximum; }
    void progressStep() override { ++steps; }
    void progressEnd() override { ++ends; }

    QStringList texts() const
    {
        QStringList out;
        for (const Message &m : messages)
            out << m.text;
        return out;
    }
    QStringList informationTexts() const { return textsOf(Kind::Information); }
    QStringList errorTexts() const { return textsOf(Kind::Error); }

private:
    QStringList textsOf(Kind kind) const
    {
        QStringList out;
        for (const Message &m : messages)
            if (m.kind == kind)
                out << m.text;
        return out;
    }
};

// The cell colours of the result.
inline const TCellColor PlainCell{Colors::Black, Colors::White};
inline const TCellColor GreenCell{Colors::White, Colors::Green};
inline const TCellColor YellowCell{Colors::Black, Colors::Yellow};
inline const TCellColor RedCell{Colors::White, Colors::Red};
inline const TCellColor BlackCell{Colors::White, Colors::Black};
inline const TCellColor SilverCell{Colors::White, Colors::Silver};
inline const TCellColor GrayCell{Colors::White, Colors::Gray};

// Line breaks inside the program's messages are LF followed by CR.
inline const QString MessageBreak = QStringLiteral("\n\r");

// Writes bytes to dir/name and returns the file's path.
inline QString writeFixture(const QString &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = QDir(dir).filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write fixture %s", qPrintable(path));
    return path;
}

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

inline const QByteArray ReportHeader =
    "Planet Name\tOwner\tStarbase\tReport Age\tPopulation\tValue\tProduction Queue\tMines\tFactories\tDef %";

} // namespace korvane::testing
