/*
 * Formats the settle ranking as tab-separated text or as an indented JSON document. Both put the
 * header names first: in TSV as the first line, in JSON as the columns array. One entry follows
 * per ranking row, in the order given.
 */
#include "SettleOutput.h"

#include "CellColors.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace korvane;

namespace {

void appendTsvRow(QByteArray &out, const QStringList &cells)
{
    // Cells are joined with tabs as they are, with no quoting, and the line is converted to UTF-8
    // whole.
    out += cells.join(QLatin1Char('\t')).toUtf8();
    out += '\n';
}

// Only the Unknown marker maps to null; any other value, zero or negative included, becomes a
// number.
QJsonValue numberOrNull(int64_t value) { return value == Unknown ? QJsonValue() : QJsonValue(qint64(value)); }

} // namespace

QByteArray settleAsTsv(const std::vector<SettleRow> &rows)
{
    QByteArray out;
    appendTsvRow(out, SettleHeaders());
    for (const SettleRow &row : rows)
        appendTsvRow(out, row.cells);
    return out;
}

QByteArray settleAsJson(const Workspace &ws, int originSlot, const std::vector<SettleRow> &rows)
{
    QJsonArray list;
    for (const SettleRow &row : rows) {
        // Each cell colour becomes a [text, background] pair of CSS colour strings.
        QJsonArray colors;
        for (const TCellColor &c : row.colors)
            colors.append(QJsonArray{ColorToCss(c.FColor), ColorToCss(c.BColor)});
        // The numbers beside the texts, for scripts: distances rounded to
        // two places as in the text, null where unknown.
        list.append(QJsonObject{
            {QStringLiteral("slot"), row.slot},
            {QStringLiteral("cells"), QJsonArray::fromStringList(row.cells)},
            {QStringLiteral("colors"), colors},
            {QStringLiteral("all"), numberOrNull(row.all)},
            {QStringLiteral("allAfterTerraforming"), numberOrNull(row.allAfterTerraforming)},
            {QStringLiteral("distance"),
             row.distance >= 0 ? QJsonValue(row.cells[scDistance].toDouble()) : QJsonValue()},
        });
    }
    // race is null when the workspace has no current race, and from is null unless originSlot is
    // above zero.
    const QJsonObject doc{
        {QStringLiteral("race"), ws.currentRace() ? QJsonValue(ws.currentRace()->Name) : QJsonValue()},
        {QStringLiteral("from"), originSlot > 0 ? QJsonValue(ws.Planets[originSlot].Name) : QJsonValue()},
        {QStringLiteral("columns"), QJsonArray::fromStringList(SettleHeaders())},
        {QStringLiteral("rows"), list},
    };
    return QJsonDocument(doc).toJson(QJsonDocument::Indented);
}
