/*
 * Wraps QSettings as a store of text values and integer flags, and reports a value of the wrong
 * kind as an error. On Windows the native format is used. Elsewhere a custom format, registered
 * once per process, writes each value as a typed line, so readTyped and writeTyped restore the
 * same kinds. The store keeps a factory for its QSettings object as well as the object itself,
 * because sync replaces a failed object with a fresh one from that factory.
 */
#include "SettingsStore.h"

#include <QIODevice>
#include <QSettings>

namespace korvane {

namespace {

// File format of the store outside Windows: one value a line,
// "name=s:text" for text values and "name=i:123" for integers. Names and
// texts escape backslash, CR and LF.
QString escape(const QString &s)
{
    QString out;
    out.reserve(s.size());
    for (QChar c : s) {
        // An '=' is escaped too, as backslash e, so the first '=' on a line always ends the name
        // when readTyped parses it.
        if (c == QLatin1Char('\\'))
            out += QLatin1String("\\\\");
        else if (c == QLatin1Char('\n'))
            out += QLatin1String("\\n");
        else if (c == QLatin1Char('\r'))
            out += QLatin1String("\\r");
        else if (c == QLatin1Char('='))
            out += QLatin1String("\\e");
        else
            out += c;
    }
    return out;
}

QString unescape(QStringView s)
{
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        // A lone backslash at the very end is kept as it is. Any other backslash takes the next
        // character: n, r and e map back, and anything else passes through, so a doubled backslash
        // gives one backslash.
        if (s[i] != QLatin1Char('\\') || i + 1 == s.size()) {
            out += s[i];
            continue;
        }
        const QChar n = s[++i];
        out += n == QLatin1Char('n') ? QLatin1Char('\n')
               : n == QLatin1Char('r') ? QLatin1Char('\r')
               : n == QLatin1Char('e') ? QLatin1Char('=')
                                       : n;
    }
    return out;
}

bool readTyped(QIODevice &device, QSettings::SettingsMap &map)
{
    const QString text = QString::fromUtf8(device.readAll());
    for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Skips lines with no name before '=' or no one-letter kind and ':' after it. For
        // "Width=i:42", eq is 5, line[6] is 'i', line[7] is ':' and the value is "42".
        if (eq <= 0 || line.size() < eq + 3 || line[eq + 2] != QLatin1Char(':'))
            continue;
        const QString name = unescape(line.first(eq));
        const QStringView value = line.sliced(eq + 3);
        if (line[eq + 1] == QLatin1Char('i')) {
            bool ok = false;
            const int v = value.toInt(&ok);
            // An integer line whose digits do not convert is dropped, so it reads as absent rather
            // than as zero.
            if (ok)
                map.insert(name, v);
        } else if (line[eq + 1] == QLatin1Char('s')) {
            map.insert(name, unescape(value));
        }
    }
    // Always reports success: unknown kinds and malformed lines are skipped rather than failing
    // the whole file.
    return true;
}

bool writeTyped(QIODevice &device, const QSettings::SettingsMap &map)
{
    QByteArray out;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        // Only a QMetaType::Int value is written as i:. Every other type goes out as escaped text
        // through toString.
        const bool integer = it.value().typeId() == QMetaType::Int;
        out += (escape(it.key()) + QLatin1Char('=') + (integer ? QLatin1String("i:") : QLatin1String("s:"))
                + (integer ? QString::number(it.value().toInt()) : escape(it.value().toString())) + QLatin1Char('\n'))
                   .toUtf8();
    }
    // Fails when the device took fewer bytes than the whole buffer.
    return device.write(out) == out.size();
}

QSettings::Format typedFormat()
{
    static const QSettings::Format format = QSettings::registerFormat(QStringLiteral("conf"), readTyped, writeTyped);
    return format;
}

QSettings *userSettings()
{
#ifdef Q_OS_WIN
    return new QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Vevezaze"),
                         QStringLiteral("Korvane"));
#else
    return new QSettings(typedFormat(), QSettings::UserScope, QStringLiteral("Vevezaze"), QStringLiteral("Korvane"));
#endif
}

bool isInteger(const QVariant &v)
{
    const int type = v.typeId();
    return type == QMetaType::Int || type == QMetaType::UInt || type == QMetaType::LongLong
           || type == QMetaType::ULongLong;
}

} // namespace

// m_open is declared before m_settings, so it is already set when m_settings is built from it.
SettingsStore::SettingsStore()
    : m_open(userSettings)
    , m_settings(m_open())
{
}

SettingsStore::SettingsStore(const QString &fileName)
    : m_open([fileName] { return new QSettings(fileName, typedFormat()); })
    , m_settings(m_open())
{
}

SettingsStore::~SettingsStore() = default;

QString SettingsStore::ReadText(const QString &name) const
{
    const QVariant v = m_settings->value(name);
    if (!v.isValid())
        return QString();
    // Any of the four integer types counts as a flag, so ReadText refuses it instead of turning
    // the number into text.
    if (isInteger(v))
        throw ESettingsStoreError(QStringLiteral("Invalid data type for '%1'").arg(name));
    return v.toString();
}

QString SettingsStore::ReadPreference(const QString &name) const
{
    const QVariant v = m_settings->value(name);
    // Never throws: an absent value and a flag both read as empty text.
    return v.isValid() && !isInteger(v) ? v.toString() : QString();
}

void SettingsStore::WriteText(const QString &name, const QString &value) { m_settings->setValue(name, value); }

int SettingsStore::ReadInteger(const QString &name) const
{
    const QVariant v = m_settings->value(name);
    // An absent value throws the same error as a text value, so ReadFlag also throws for a missing
    // flag.
    if (!v.isValid() || !isInteger(v))
        throw ESettingsStoreError(QStringLiteral("Invalid data type for '%1'").arg(name));
    return v.toInt();
}

bool SettingsStore::ReadFlag(const QString &name) const { return ReadInteger(name) != 0; }

void SettingsStore::WriteFlag(const QString &name, bool value) { WriteInteger(name, value ? 1 : 0); }

void SettingsStore::WriteInteger(const QString &name, int value) { m_settings->setValue(name, value); }

bool SettingsStore::contains(const QString &name) const { return m_settings->contains(name); }

void SettingsStore::remove(const QString &name) { m_settings->remove(name); }

void SettingsStore::sync()
{
    // QSettings keeps an error for the object's lifetime, so a store that
    // failed once is reopened for a fresh try. The new object is made while
    // the old one lives: both share the file's cache, unsaved values included.
    if (m_settings->status() != QSettings::NoError)
        std::unique_ptr<QSettings>(m_open()).swap(m_settings);
    m_settings->sync();
    if (m_settings->status() != QSettings::NoError)
        throw ESettingsStoreError(QStringLiteral("Cannot save the settings to %1.").arg(fileName()));
}

QString SettingsStore::fileName() const { return m_settings->fileName(); }

} // namespace korvane
