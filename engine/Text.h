#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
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
QString fromCp1252(QByteArrayView bytes);
// Encodes text in Windows-1252; returns false (and a lossy result) when a
// character has no place in the code page.
bool toCp1252(const QString &text, QByteArray &out);
QByteArray toCp1252(const QString &text);

// Lower-case form of a Windows-1252 byte, for comparing names without
// regard to letter case.
uint8_t foldCp1252(uint8_t byte);
QByteArray foldedCp1252(QByteArrayView bytes);

// Splits text into lines: CR LF, LF and CR each end a line; a final line
// break adds no empty line.
std::vector<QByteArrayView> splitLines(QByteArrayView text);

// Reads a whole file; throws EFileError("Cannot open file ...") on failure.
QByteArray readWholeFile(const QString &path);

// Replaces a file with bytes only once all of them are written: a failed
// write leaves the old file as it was. False, with the system's reason,
// on failure.
bool WriteFileAtomically(const QString &path, const QByteArray &bytes, QString *reason = nullptr);

} // namespace korvane
