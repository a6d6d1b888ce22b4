#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace korvane {

// An error that ends the current command and is shown to the user as it
// stands. Carries the exact message text.
class KorvaneError : public std::runtime_error {
public:
    explicit KorvaneError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

// A text that should have been a number: "'%s' is not a valid integer value"
// or "'%s' is not a valid floating point value".
class EConvertError : public KorvaneError {
public:
    using KorvaneError::KorvaneError;
};

// A file that cannot be opened, read or written.
class EFileError : public KorvaneError {
public:
    using KorvaneError::KorvaneError;
};

// Decimal integer in the 32-bit signed range: optional leading blanks, an
// optional sign and digits. Anything else throws EConvertError.
int32_t StrToInt(const QString &text);
int32_t StrToInt(QByteArrayView cp1252Text);
bool TryStrToInt(QByteArrayView cp1252Text, int32_t &value);

// Decimal number with "." as separator and an optional exponent, blanks
// allowed around it; infinities and NaN are refused. Throws EConvertError.
double StrToFloat(QByteArrayView cp1252Text);

// The game's files and the settings file use the Windows-1252 code page.
// Bytes 0x80..0x9F are its own; the others are those of Latin-1.
constexpr std::array<char16_t, 32> Cp1252HighControlBlock = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};
inline char16_t cp1252ToUnicode(uint8_t b)
{
    return (b >= 0x80 && b < 0xA0) ? Cp1252HighControlBlock[b - 0x80] : char16_t(b);
}
QString fromCp1252(QByteArrayView bytes);
// Encodes text in Windows-1252; returns false (and a lossy result) when a
// character has no place in the code page.
bool toCp1252(const QString &text, QByteArray &out);
QByteArray toCp1252(const QString &text);

// Lower-case form of a Windows-1252 byte, for comparing names without
// regard to letter case: A-Z, the accented capitals À-Þ (but ×), Š, Œ, Ž
// and Ÿ map to their small letters.
constexpr std::array<uint8_t, 256> Cp1252FoldTable = [] {
    std::array<uint8_t, 256> t{};
    for (int b = 0; b < 256; ++b)
        t[b] = uint8_t(b);
    for (int b = 'A'; b <= 'Z'; ++b)
        t[b] = uint8_t(b + 32);
    for (int b = 0xC0; b <= 0xDE; ++b)
        if (b != 0xD7)
            t[b] = uint8_t(b + 32);
    t[0x8A] = 0x9A;
    t[0x8C] = 0x9C;
    t[0x8E] = 0x9E;
    t[0x9F] = 0xFF;
    return t;
}();
inline uint8_t foldCp1252(uint8_t byte) { return Cp1252FoldTable[byte]; }
QByteArray foldedCp1252(QByteArrayView bytes);

// Splits text into lines: CR LF, LF and CR each end a line; a final line
// break adds no empty line.
std::vector<QByteArrayView> splitLines(QByteArrayView text);

// Reads a whole file; throws EFileError("Cannot open file ...") on failure,
// for what is neither a file nor a character device (a named pipe, a
// folder), and for a file larger than maxBytes. Never waits for a writer.
constexpr qint64 MaxInputFileSize = 64 * 1024 * 1024;
QByteArray readWholeFile(const QString &path, qint64 maxBytes = MaxInputFileSize);

} // namespace korvane
