#include "Text.h"

#include <QFile>
#include <QScopeGuard>
#include <array>
#include <charconv>
#include <climits>
#include <algorithm>
#include <cmath>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korvane {

namespace {

QString integerError(QByteArrayView text)
{
    return QStringLiteral("'%1' is not a valid integer value").arg(fromCp1252(text));
}

int unicodeToCp1252(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i)
        if (Cp1252HighControlBlock[i] == c)
            return 0x80 + i;
    return -1;
}

bool isBlank(char c) { return c == ' '; }

// Power of ten of the first significant digit of an unsigned decimal text
// (already checked for its form), e.g. 2 for "123.4", -3 for "0.00123".
int64_t decimalMagnitude(QByteArrayView t)
{
    qsizetype i = 0;
    int64_t intDigits = 0, leadingFractionZeros = 0;
    bool seenSignificant = false;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
        if (t[i] != '0' || seenSignificant) {
            seenSignificant = true;
            ++intDigits;
        }
        ++i;
    }
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (!seenSignificant && i < t.size() && t[i] == '0')
            ++leadingFractionZeros, ++i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9')
            ++i;
    }
    int64_t exponent = 0;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        bool neg = false;
        if (i < t.size() && (t[i] == '+' || t[i] == '-'))
            neg = t[i++] == '-';
        for (; i < t.size(); ++i)
            exponent = std::min<int64_t>(exponent * 10 + (t[i] - '0'), 1000000000);
        if (neg)
            exponent = -exponent;
    }
    return (seenSignificant ? intDigits - 1 : -(leadingFractionZeros + 1)) + exponent;
}

} // namespace

bool TryStrToInt(QByteArrayView text, int32_t &value)
{
    const char *p = text.data();
    const char *end = p + text.size();
    while (p < end && isBlank(*p))
        ++p;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-'))
        negative = *p++ == '-';
    if (p == end)
        return false;
    while (p + 1 < end && *p == '0') // leading zeros do not count towards the range
        ++p;
    if (end - p > 10)
        return false;
    int64_t v = 0;
    for (; p < end; ++p) {
        const unsigned digit = unsigned(*p - '0');
        if (digit > 9)
            return false;
        v = v * 10 + digit;
    }
    if (negative)
        v = -v;
    if (v < INT32_MIN || v > INT32_MAX)
        return false;
    value = int32_t(v);
    return true;
}

int32_t StrToInt(QByteArrayView text)
{
    int32_t v;
    if (!TryStrToInt(text, v))
        throw EConvertError(integerError(text));
    return v;
}

int32_t StrToInt(const QString &text)
{
    QByteArray bytes;
    if (!toCp1252(text, bytes))
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return StrToInt(QByteArrayView(bytes));
}

double StrToFloat(QByteArrayView text)
{
    auto fail = [&]() -> double {
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(fromCp1252(text)));
    };
    qsizetype b = 0, e = text.size();
    while (b < e && isBlank(text[b]))
        ++b;
    while (e > b && isBlank(text[e - 1]))
        --e;
    QByteArrayView t = text.sliced(b, e - b);
    // Only plain decimal forms: sign, digits, point, digits, exponent.
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        negative = t[i] == '-';
        ++i;
    }
    const qsizetype start = i;
    int digits = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9')
        ++i, ++digits;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9')
            ++i, ++digits;
    }
    if (digits == 0)
        return fail();
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-'))
            ++i;
        int expDigits = 0;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9')
            ++i, ++expDigits;
        if (expDigits == 0)
            return fail();
    }
    if (i != t.size())
        return fail();
    double v = 0;
    const char *first = t.data() + start;
    const char *last = t.data() + t.size();
    auto [ptr, ec] = std::from_chars(first, last, v);
    if (ptr != last)
        return fail();
    if (ec == std::errc::result_out_of_range) {
        // Too small gives zero; too large is no number we can hold.
        if (decimalMagnitude(QByteArrayView(first, last - first)) > 0)
            return fail();
        v = 0;
    } else if (ec != std::errc() || !std::isfinite(v)) {
        return fail();
    }
    return negative ? -v : v;
}

QString fromCp1252(QByteArrayView bytes)
{
    QString s(bytes.size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(s.data());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = cp1252ToUnicode(uint8_t(bytes[i]));
    return s;
}

bool toCp1252(const QString &text, QByteArray &out)
{
    out.resize(text.size());
    bool exact = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int b = unicodeToCp1252(text[i].unicode());
        if (b < 0) {
            exact = false;
            out[i] = '?';
        } else {
            out[i] = char(b);
        }
    }
    return exact;
}

QByteArray toCp1252(const QString &text)
{
    QByteArray out;
    toCp1252(text, out);
    return out;
}


QByteArray foldedCp1252(QByteArrayView bytes)
{
    QByteArray out(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = char(foldCp1252(uint8_t(bytes[i])));
    return out;
}

std::vector<QByteArrayView> splitLines(QByteArrayView text)
{
    std::vector<QByteArrayView> lines;
    // The lines of reports and maps are longer than 32 bytes; shorter ones
    // only cost the vector's growth.
    lines.reserve(size_t(text.size()) / 32 + 1);
    const char *p = text.data();
    const char *end = p + text.size();
    // The next CR and the next LF, each found with memchr and looked for
    // again only once passed.
    auto next = [end](const char *from, char c) {
        const void *hit = from < end ? std::memchr(from, c, size_t(end - from)) : nullptr;
        return hit ? static_cast<const char *>(hit) : end;
    };
    const char *cr = next(p, '\r');
    const char *lf = next(p, '\n');
    while (p < end) {
        if (cr < p)
            cr = next(p, '\r');
        if (lf < p)
            lf = next(p, '\n');
        const char *brk = std::min(cr, lf);
        lines.emplace_back(p, brk - p);
        if (brk == end)
            break;
        p = brk + ((brk == cr && brk + 1 < end && brk[1] == '\n') ? 2 : 1);
    }
    return lines;
}

QByteArray readWholeFile(const QString &path, qint64 maxBytes)
{
    const auto cannotOpen = [&] { return EFileError(QStringLiteral("Cannot open file %1").arg(path)); };
    // A named pipe nobody writes to would hold the open, and its reader,
    // forever: only files and character devices are read, and neither the
    // open nor a read waits (a terminal with nothing typed fails at once).
    // The check comes before the open and again after it.
    const auto readable = [](const struct stat &st) { return S_ISREG(st.st_mode) || S_ISCHR(st.st_mode); };
    const QByteArray name = QFile::encodeName(path);
    struct stat st;
    if (path.isEmpty() || ::stat(name.constData(), &st) != 0 || !readable(st))
        throw cannotOpen();
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        throw cannotOpen();
    const auto closeFile = qScopeGuard([fd] { ::close(fd); });
    if (::fstat(fd, &st) != 0 || !readable(st))
        throw cannotOpen();
    // Read in pieces, so that a file far larger than any game writes (or a
    // device that never ends) is refused instead of filling the memory.
    QByteArray data;
    qint64 filled = 0;
    for (;;) {
        if (data.size() == filled) {
            const qint64 known = st.st_size;
            const qint64 room = (known > filled && known <= maxBytes) ? known - filled + 1 : 65536;
            data.resize(std::min(filled + room, maxBytes + 1));
        }
        const ssize_t n = ::read(fd, data.data() + filled, size_t(data.size() - filled));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw cannotOpen();
        if (n == 0)
            break;
        filled += n;
        if (filled > maxBytes)
            throw EFileError(QStringLiteral("Cannot open file %1. File too large").arg(path));
    }
    data.truncate(filled);
    return data;
}

} // namespace korvane
