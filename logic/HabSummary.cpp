/*
 * Builds the hab summary text: a caption that names the current race, with a suffix for Claim
 * Adjuster, and three aligned lines for gravity, temperature and radiation. An unknown race and a
 * missing race get the same three "unknown." lines.
 */
#include "HabSummary.h"

namespace korvane {

namespace {

QString rangeLine(const QString &head, const THabRange &r, int decimals, const QString &unit)
{
    if (r.Immune)
        return head + QStringLiteral("immune.");
    // For example, Low 0.22, High 4.4 and Terraform 3 with two decimals give "Gravity    : 0.22g
    // to 4.40g. [3]".
    return head + QString::number(r.Low, 'f', decimals) + unit + QStringLiteral(" to ")
        + QString::number(r.High, 'f', decimals) + unit + QStringLiteral(". [")
        + QString::number(r.Terraform) + u']';
}

const QString GravHead = QStringLiteral("Gravity    : ");
const QString TempHead = QStringLiteral("Temperature: ");
const QString RadHead = QStringLiteral("Radiation  : ");

} // namespace

QStringList UnknownHabSummaryLines()
{
    const QString unknown = QStringLiteral("unknown.");
    return {GravHead + unknown, TempHead + unknown, RadHead + unknown};
}

QStringList HabSummaryLines(const TPlayer &race)
{
    if (race.HabUnknown)
        return UnknownHabSummaryLines();
    return {
        rangeLine(GravHead, race.Grav, 2, QStringLiteral("g")),
        rangeLine(TempHead, race.Temp, 0, QString(QChar(0x00B0)) + u'C'),
        rangeLine(RadHead, race.Rad, 0, QStringLiteral("mR")),
    };
}

HabSummary HabSummaryFor(const Workspace &ws)
{
    const TPlayer *race = ws.currentRace();
    // With no race selected, a prompt caption goes above the unknown lines.
    if (!race)
        return {QStringLiteral("Select a race..."), UnknownHabSummaryLines()};
    QString caption = QStringLiteral("Race stats for current race: (") + race->Name + QLatin1Char(')');
    if (race->ClaimAdjuster)
        caption += ClaimAdjusterSuffix;
    return {caption, HabSummaryLines(*race)};
}

} // namespace korvane
