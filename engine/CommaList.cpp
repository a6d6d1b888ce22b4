/*
 * Reads and writes the comma list of the planet information files field. parseCommaList scans
 * once: blanks are skipped, an item is either quoted or runs up to a blank or comma, and one comma
 * after an item is consumed. "a, \"b,c\" ," gives a, b,c and a final empty item. formatCommaList
 * quotes only the items that need it, so its output parses back to the same list.
 */
#include "CommaList.h"

namespace korvane {

namespace {

// NUL is left out, as parseCommaList has already cut the text at it.
bool isSpaceOrControl(QChar c) { return c.unicode() >= 1 && c.unicode() <= 32; }

bool needsQuotes(const QString &item)
{
    for (QChar c : item)
        if (c.unicode() <= 32 || c == QLatin1Char('"') || c == QLatin1Char(','))
            return true;
    return false;
}

} // namespace

QStringList parseCommaList(const QString &text)
{
    QStringList items;
    // A NUL character ends the text, as it always did for this field.
    const qsizetype nul = text.indexOf(QChar(0));
    const qsizetype n = nul < 0 ? text.size() : nul;
    qsizetype i = 0;
    auto skipBlanks = [&] {
        while (i < n && isSpaceOrControl(text[i]))
            ++i;
    };
    skipBlanks();
    while (i < n) {
        QString item;
        if (text[i] == QLatin1Char('"')) {
            // Runs to the closing quote; "" inside stands for one quote. An
            // unclosed quote takes the rest of the text.
            ++i;
            while (i < n) {
                if (text[i] == QLatin1Char('"')) {
                    if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
                        item += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text[i++];
            }
        } else {
            const qsizetype start = i;
            // A comma right after a comma stops this loop at once, so "a,,b" gives a, an empty
            // item and b.
            while (i < n && text[i].unicode() > 32 && text[i] != QLatin1Char(','))
                ++i;
            item = text.mid(start, i - start);
        }
        items.append(item);
        skipBlanks();
        // At most one comma per item is consumed; blanks alone also separate, so "a b" gives two
        // items.
        if (i < n && text[i] == QLatin1Char(',')) {
            if (i + 1 == n)
                items.append(QString()); // a trailing comma ends with an empty item
            ++i;
            skipBlanks();
        }
    }
    return items;
}

QString formatCommaList(const QStringList &items)
{
    // A lone empty item would otherwise join to empty text, which parses to no items at all.
    if (items.size() == 1 && items.first().isEmpty())
        return QStringLiteral("\"\"");
    QStringList parts;
    parts.reserve(items.size());
    for (const QString &item : items) {
        // Blanks, control characters, quotes and commas would split or end an unquoted item when
        // parsed.
        if (needsQuotes(item)) {
            QString quoted = item;
            quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
            parts.append(QLatin1Char('"') + quoted + QLatin1Char('"'));
        } else {
            parts.append(item);
        }
    }
    return parts.join(QLatin1Char(','));
}

} // namespace korvane
