#include "SettingsFile.h"

#include "FileWriter.h"
#include "Scales.h"
#include "Text.h"

#include <QFileInfo>
#include <QHash>

#include <charconv>

namespace korvane {

namespace {

// A workspace file holds a few hundred short lines; anything far larger is
// not one.
constexpr qint64 MaxSettingsFileSize = 16 * 1024 * 1024;

const QByteArray Utf8Bom("\xEF\xBB\xBF");

// A key the program reads, as the lookup compares keys: in upper case. A
// name, a part and a player number make the keys of a player ("PGRAV_LEFT3").
class Key {
public:
    explicit Key(const char *name, int player = -1) : Key(name, "", player) {}
    Key(const char *name, const char *part, int player)
    {
        append(name);
        append(part);
        if (player >= 0) {
            char digits[12];
            *std::to_chars(digits, digits + sizeof digits - 1, player).ptr = 0;
            append(digits);
        }
    }
    QByteArray bytes() const { return QByteArray::fromRawData(m_text, m_size); }

private:
    void append(const char *s)
    {
        for (; *s && m_size < qsizetype(sizeof m_text); ++s)
            m_text[m_size++] = (*s >= 'a' && *s <= 'z') ? char(*s - 32) : *s;
    }
    char m_text[48];
    qsizetype m_size = 0;
};

// Key lookup: keys match without regard to letter case (as QString::toUpper
// makes them alike); the first line bearing a key counts; an absent key and
// an empty value are the same.
class KeyValues {
public:
    explicit KeyValues(const QString &text)
    {
        // Lines end at CR, LF or CR LF; the text after the last break is a
        // line as well.
        const char16_t *p = reinterpret_cast<const char16_t *>(text.constData());
        const char16_t *const end = p + text.size();
        for (;;) {
            const char16_t *lineEnd = p;
            while (lineEnd < end && *lineEnd != u'\r' && *lineEnd != u'\n')
                ++lineEnd;
            addLine(QStringView(p, lineEnd));
            if (lineEnd == end)
                break;
            p = lineEnd + (*lineEnd == u'\r' && lineEnd + 1 < end && lineEnd[1] == u'\n' ? 2 : 1);
        }
    }

    QString value(const Key &key) const { return m_values.value(key.bytes()); }

    bool has(const Key &key) const { return !value(key).isEmpty(); }

    int32_t integer(const Key &key) const { return StrToInt(value(key)); }

    bool flag(const Key &key) const { return value(key) == QLatin1String("1"); }

    // Overrides target when the key is present.
    bool readInteger(const Key &key, int32_t &target) const
    {
        const QString v = value(key);
        if (v.isEmpty())
            return false;
        target = StrToInt(v);
        return true;
    }

private:
    // The key in upper case, as QString::toUpper gives it, in the bytes of
    // the program's keys; empty for a key that upper case leaves with other
    // characters, as no key of the program is like it.
    static QByteArray upperKey(QStringView key)
    {
        QByteArray upper(key.size(), Qt::Uninitialized);
        char *out = upper.data();
        for (const QChar c : key) {
            const char16_t u = c.unicode();
            if (u >= 0x80)
                return asciiOrNothing(key.toString().toUpper());
            *out++ = (u >= 'a' && u <= 'z') ? char(u - 32) : char(u);
        }
        return upper;
    }

    static QByteArray asciiOrNothing(const QString &key)
    {
        for (const QChar c : key)
            if (c.unicode() >= 0x80)
                return {};
        return key.toLatin1();
    }

    void addLine(QStringView line)
    {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            return;
        const QByteArray key = upperKey(line.first(eq));
        if (!m_values.contains(key))
            m_values.insert(key, line.sliced(eq + 1).toString());
    }

    QHash<QByteArray, QString> m_values;
};

void readRange(const KeyValues &kv, const char *name, int player, THabRange &r)
{
    kv.readInteger(Key(name, "_Left", player), r.Left);
    // Immunity only counts together with a stored width.
    if (kv.readInteger(Key(name, "_Width", player), r.Width))
        r.Immune = kv.flag(Key(name, "_Immune", player));
    kv.readInteger(Key(name, "_Terraform", player), r.Terraform);
}

void readPlayer(const KeyValues &kv, int n, TPlayer &p)
{
    p.Name = kv.value(Key("PName", n));
    p.BColor = kv.integer(Key("PBColor", n));
    p.FColor = kv.integer(Key("PFColor", n));
    p.Relation = kv.integer(Key("PRelation", n));
    p.ClaimAdjuster = kv.flag(Key("PClaimAdjuster", n));
    p.TT = kv.flag(Key("PTT", n));
    p.HWName = kv.value(Key("PHWName", n));
    p.HWId = -1;
    kv.readInteger(Key("PHWId", n), p.HWId);
    p.Show = kv.flag(Key("PShow", n));
    p.HabUnknown = kv.flag(Key("PHabUnknown", n));
    for (THabRange *r : {&p.Grav, &p.Temp, &p.Rad})
        *r = THabRange{20, 60, r->Low, r->High, false, 0};
    readRange(kv, "PGrav", n, p.Grav);
    readRange(kv, "PTemp", n, p.Temp);
    readRange(kv, "PRad", n, p.Rad);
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

    if (kv.value(Key("NewKVS")) != QLatin1String("1")) {
        reporter.information(QStringLiteral("The KVS file you tried to open is obsolete."));
        return false;
    }

    // Read into copies and taken over only once every value converted: a
    // file that fails half-way changes nothing.
    const QString sniffFiles = kv.value(Key("SniffFiles"));
    const QString mapFile = kv.value(Key("MapFile"));
    const int curPlayer = kv.integer(Key("curPlayer"));
    reporter.progressStep();

    std::array<TPlayer, MaxPlayers + 1> players = ws.Players;
    for (int n = 0; n <= MaxPlayers; ++n) {
        TPlayer &p = players[size_t(n)];
        if (!kv.has(Key("PName", n)))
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
