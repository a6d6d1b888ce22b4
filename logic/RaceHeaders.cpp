/*
 * Maps the headers "All (n)" and "All/O (n)" back to a player slot and builds a tool tip from that
 * slot's player name. The list version returns one tip per header, in the same order.
 */
#include "RaceHeaders.h"

#include <QRegularExpression>

namespace korvane {

int RaceOfHeader(const QString &header)
{
    // Only one or two digits are accepted, so "All (0)" and "All (17)" parse but are then turned
    // into -1 by the range check.
    static const QRegularExpression pattern(QStringLiteral("^All(?:/O)? \\(([0-9]{1,2})\\)$"));
    const QRegularExpressionMatch match = pattern.match(header);
    if (!match.hasMatch())
        return -1;
    const int slot = match.captured(1).toInt();
    return slot >= 1 && slot <= MaxPlayers ? slot : -1;
}

QString RaceHeaderToolTip(const QString &header, const PlayerSlots &players)
{
    const int slot = RaceOfHeader(header);
    if (slot < 0)
        return {};
    const QString &name = players[size_t(slot)].Name;
    if (name.isEmpty() || name == FreeSlotName)
        return {};
    return header + QStringLiteral(": ") + name;
}

QStringList RaceHeaderToolTips(const QStringList &headers, const PlayerSlots &players)
{
    QStringList tips;
    tips.reserve(headers.size());
    for (const QString &header : headers)
        tips << RaceHeaderToolTip(header, players);
    return tips;
}

} // namespace korvane
