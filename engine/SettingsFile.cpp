#include "SettingsFile.h"

#include "FileWriter.h"
#include "Scales.h"
#include "Text.h"

#include <QFileInfo>
#include <QHash>

namespace korvane {

namespace {

// A workspace file holds a few hundred short lines; anything far larger is
// not one.
constexpr qint64 MaxSettingsFileSize = 16 * 1024 * 1024;

const QByteArray Utf8Bom("\xEF\xBB\xBF");

// Key lookup: keys match without regard to letter case; the first line
// bearing a key counts; an absent key and an empty value are the same.
class KeyValues {
public:
    explicit KeyValues(const QString &text)
    {
        qsizetype start = 0;
        const qsizetype n = text.size();
        while (start <= n) {
            qsizetype end = start;
            while (end < n && text[end] != QLatin1Char('\r') && text[end] != QLatin1Char('\n'))
                ++end;
            addLine(QStringView(text).sliced(start, end - start));
            if (end < n && text[end] == QLatin1Char('\r') && end + 1 < n && text[end + 1] == QLatin1Char('\n'))
                ++end;
            start = end + 1;
        }
    }

    QString value(const QString &key) const { return m_values.value(upperKey(key)); }

    bool has(const QString &key) const { return !value(key).isEmpty(); }

    int32_t integer(const QString &key) const { return StrToInt(value(key)); }

    bool flag(const QString &key) const { return value(key) == QLatin1String("1"); }

    // Overrides target when the key is present.
    bool readInteger(const QString &key, int32_t &target) const
    {
        const QString v = value(key);
        if (v.isEmpty())
            return false;
        target = StrToInt(v);
        return true;
    }

private:
    // The key in upper case, as QString::toUpper gives it; an ASCII key
    // (every key the program writes) without the Unicode tables.
    static QString upperKey(QStringView key)
    {
        for (const QChar c : key)
            if (c.unicode() >= 0x80)
                return key.toString().toUpper();
        QString upper(key.size(), Qt::Uninitialized);
        char16_t *out = reinterpret_cast<char16_t *>(upper.data());
        for (const QChar c : key) {
            const char16_t u = c.unicode();
            *out++ = (u >= 'a' && u <= 'z') ? char16_t(u - 32) : u;
        }
        return upper;
    }

    void addLine(QStringView line)
    {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            return;
        const QString key = upperKey(line.first(eq));
        if (!m_values.contains(key))
            m_values.insert(key, line.sliced(eq + 1).toString());
    }

    QHash<QString, QString> m_values;
};

void readRange(const KeyValues &kv, const QString &prefix, const QString &suffix, THabRange &r)
{
    kv.readInteger(prefix + QLatin1String("_Left") + suffix, r.Left);
    // Immunity only counts together with a stored width.
    if (kv.readInteger(prefix + QLatin1String("_Width") + suffix, r.Width))
        r.Immune = kv.flag(prefix + QLatin1String("_Immune") + suffix);
    kv.readInteger(prefix + QLatin1String("_Terraform") + suffix, r.Terraform);
}

void readPlayer(const KeyValues &kv, int n, TPlayer &p)
{
    const QString s = QString::number(n);
    p.Name = kv.value(QLatin1String("PName") + s);
    p.BColor = kv.integer(QLatin1String("PBColor") + s);
    p.FColor = kv.integer(QLatin1String("PFColor") + s);
    p.Relation = kv.integer(QLatin1String("PRelation") + s);
    p.ClaimAdjuster = kv.flag(QLatin1String("PClaimAdjuster") + s);
    p.TT = kv.flag(QLatin1String("PTT") + s);
    p.HWName = kv.value(QLatin1String("PHWName") + s);
    p.HWId = -1;
    kv.readInteger(QLatin1String("PHWId") + s, p.HWId);
    p.Show = kv.flag(QLatin1String("PShow") + s);
    p.HabUnknown = kv.flag(QLatin1String("PHabUnknown") + s);
    for (THabRange *r : {&p.Grav, &p.Temp, &p.Rad})
        *r = THabRange{20, 60, r->Low, r->High, false, 0};
    readRange(kv, QStringLiteral("PGrav"), s, p.Grav);
    readRange(kv, QStringLiteral("PTemp"), s, p.Temp);
    readRange(kv, QStringLiteral("PRad"), s, p.Rad);
}

} // namespace

QString decodeSettingsText(const QByteArray &bytes)
{
    if (bytes.startsWith(Utf8Bom))
        return QString::fromUtf8(bytes.sliced(Utf8Bom.size()));
    return fromCp1252(bytes);
}

bool LoadSettings(Workspace &ws, const QString &path, Reporter &reporter)
{
    ProgressScope progress(reporter, QStringLiteral("Loading KVS: ") + path, 19);

    QByteArray bytes;
    try {
        bytes = readWholeFile(path, MaxSettingsFileSize);
    } catch (const EFileError &) {
        reporter.information(QStringLiteral("Error reading KVS file: ") + path);
        return false;
    }
    const KeyValues kv(decodeSettingsText(bytes));

    if (kv.value(QStringLiteral("NewKVS")) != QLatin1String("1")) {
        reporter.information(QStringLiteral("The KVS file you tried to open is obsolete."));
        return false;
    }

    // Read into copies and taken over only once every value converted: a
    // file that fails half-way changes nothing.
    const QString sniffFiles = kv.value(QStringLiteral("SniffFiles"));
    const QString mapFile = kv.value(QStringLiteral("MapFile"));
    const int curPlayer = kv.integer(QStringLiteral("curPlayer"));
    reporter.progressStep();

    std::array<TPlayer, MaxPlayers + 1> players = ws.Players;
    for (int n = 0; n <= MaxPlayers; ++n) {
        TPlayer &p = players[size_t(n)];
        if (!kv.has(QLatin1String("PName") + QString::number(n)))
            p.Name = FreeSlotName; // the rest of a free slot stays as it was
        else
            readPlayer(kv, n, p);
        reporter.progressStep();
    }

    ws.BaseDir = QFileInfo(path).absolutePath();
    ws.setSniffFiles(sniffFiles);
    ws.MapFile = mapFile;
    ws.curPlayer = curPlayer;
    ws.Players = players;
    reporter.progressStep();
    if (TPlayer *race = ws.currentRace())
        UpdateHabRange(*race);
    reporter.progressStep();
    reporter.progressStep();
    return true;
}

QStringList BuildSettings(const Workspace &ws)
{
    QStringList lines;
    auto write = [&lines](const QString &key, const QString &value) {
        if (!value.isEmpty())
            lines << key + QLatin1Char('=') + value;
    };
    auto flag = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };

    write(QStringLiteral("NewKVS"), QStringLiteral("1"));
    write(QStringLiteral("SniffFiles"), ws.SniffFiles);
    write(QStringLiteral("MapFile"), ws.MapFile);
    write(QStringLiteral("curPlayer"), QString::number(ws.curPlayer));

    for (int n = 0; n <= MaxPlayers; ++n) {
        const TPlayer &p = ws.Players[n];
        if (p.isFree())
            continue;
        const QString s = QString::number(n);
        write(QLatin1String("PName") + s, p.Name);
        write(QLatin1String("PBColor") + s, QString::number(p.BColor));
        write(QLatin1String("PFColor") + s, QString::number(p.FColor));
        write(QLatin1String("PRelation") + s, QString::number(p.Relation));
        write(QLatin1String("PClaimAdjuster") + s, flag(p.ClaimAdjuster));
        write(QLatin1String("PTT") + s, flag(p.TT));
        write(QLatin1String("PHWName") + s, p.HWName);
        write(QLatin1String("PHWId") + s, QString::number(p.HWId));
        write(QLatin1String("PShow") + s, flag(p.Show));
        write(QLatin1String("PHabUnknown") + s, flag(p.HabUnknown));
        const std::pair<const char *, const THabRange *> ranges[] = {
            {"PGrav", &p.Grav}, {"PTemp", &p.Temp}, {"PRad", &p.Rad}};
        for (const auto &[prefix, r] : ranges) {
            const QString key = QLatin1String(prefix);
            write(key + QLatin1String("_Left") + s, QString::number(r->Left));
            write(key + QLatin1String("_Width") + s, QString::number(r->Width));
            write(key + QLatin1String("_Immune") + s, flag(r->Immune));
            write(key + QLatin1String("_Terraform") + s, QString::number(r->Terraform));
        }
    }
    return lines;
}

void WriteSettingsFile(const QString &path, const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + QLatin1String("\r\n");
    QByteArray bytes;
    if (!toCp1252(text, bytes))
        bytes = Utf8Bom + text.toUtf8();

    WriteFileOrThrow(path, bytes);
}

} // namespace korvane
