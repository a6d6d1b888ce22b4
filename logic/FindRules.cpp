/*
 * Case folding and prefix matching for find-next, plus the reset that starts the count over.
 */
#include "FindRules.h"

namespace korvane {

QString asciiLower(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    return out;
}

void FindNextRule::reset()
{
    LastSearch = QStringLiteral("-1");
    SearchCount = 0;
}

bool NameStartsWith(const QString &name, const QString &t)
{
    // Shorter names cannot match, and this check keeps name[i] in range below.
    if (name.size() < t.size())
        return false;
    for (qsizetype i = 0; i < t.size(); ++i) {
        QChar c = name[i];
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
        // t is not folded, so it must already be in lower case.
        if (c != t[i])
            return false;
    }
    return true;
}

} // namespace korvane
