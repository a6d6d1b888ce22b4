/*
 * Makes text show literally in Qt widgets: a tool tip Qt would read as rich text is escaped with
 * its line breaks kept, and ampersands are doubled so none marks a shortcut.
 */
#include "PlainText.h"

#include <QTextDocument>

namespace korvane {

QString plainToolTip(const QString &text)
{
    if (!Qt::mightBeRichText(text))
        return text; // shown as plain text already
    QString html = text.toHtmlEscaped();
    html.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    return QLatin1String("<p style='white-space:pre'>") + html + QLatin1String("</p>");
}

QString withLiteralAmpersands(const QString &text)
{
    QString shown = text;
    return shown.replace(QLatin1Char('&'), QLatin1String("&&"));
}

} // namespace korvane
