#include "RangeEditor.h"

#include "Scales.h"

#include <algorithm>

namespace korvane {

namespace {

constexpr int ScaleEnd = 100;
constexpr int MinimumWidth = 20;

const QString LabelBreak = QStringLiteral("\n\r");
const QChar DegreeSign(0x00B0);

QString fixed(double value, int decimals) { return QString::number(value, 'f', decimals); }

// Where a range ends. A workspace file may hold any int in Left and Width,
// so the sum is taken in 64 bits.
int64_t rightEnd(const THabRange &r) { return int64_t(r.Left) + r.Width; }

} // namespace

THabRange &habRange(TPlayer &race, HabDimension dim)
{
    switch (dim) {
    case HabDimension::Grav:
        return race.Grav;
    case HabDimension::Temp:
        return race.Temp;
    case HabDimension::Rad:
        break;
    }
    return race.Rad;
}

const THabRange &habRange(const TPlayer &race, HabDimension dim)
{
    return habRange(const_cast<TPlayer &>(race), dim);
}

void MoveRangeLeft(THabRange &r)
{
    if (r.Left > 0)
        --r.Left;
}

void MoveRangeRight(THabRange &r)
{
    // A range from a file may start past click 100 and still end before it
    // (a negative width): it does not move further out.
    if (rightEnd(r) < ScaleEnd && r.Left < ScaleEnd)
        ++r.Left;
}

void EnlargeRange(THabRange &r)
{
    if (r.Width >= ScaleEnd)
        return;
    if (rightEnd(r) < ScaleEnd) {
        const int leftGrowth = r.Left > 0 ? 1 : 0;
        r.Left -= leftGrowth;
        // An odd width from a workspace file may have only one click left to
        // grow into at the right end. Width + 2 is at most 101 here, so the
        // smaller of the two fits an int.
        r.Width = int(std::min<int64_t>(int64_t(r.Width) + 2, ScaleEnd - int64_t(r.Left)));
        return;
    }
    // Already at the top of the scale: the right end stays where it is.
    const int leftGrowth = std::min(2, r.Left);
    r.Left -= leftGrowth;
    r.Width += leftGrowth;
}

void ShrinkRange(THabRange &r)
{
    if (r.Width <= MinimumWidth)
        return;
    r.Width -= 2;
    if (rightEnd(r) < ScaleEnd)
        ++r.Left;
}

void SetDefaultRange(THabRange &r)
{
    r.Left = 20;
    r.Width = 60;
}

void SetImmune(TPlayer &race, HabDimension dim, bool immune)
{
    THabRange &r = habRange(race, dim);
    r.Immune = immune;
    if (!immune) {
        SetDefaultRange(r);
        UpdateHabRange(race);
    }
}

void SetHabUnknown(TPlayer &race, bool unknown)
{
    race.HabUnknown = unknown;
    if (!unknown && race.Grav.Left == 0) {
        for (HabDimension dim : HabDimensions)
            SetDefaultRange(habRange(race, dim));
        UpdateHabRange(race);
    }
}

QStringList TerraformLevels(bool totalTerraforming)
{
    if (totalTerraforming)
        return {"0", "3", "5", "7", "10", "11", "15", "20", "25", "30"};
    return {"0", "3", "7", "11", "15"};
}

int TerraformEntry(const QStringList &levels, int stored)
{
    return std::max<int>(0, levels.indexOf(QString::number(stored)));
}

QString RangeLabelText(HabDimension dim, const THabRange &r)
{
    if (r.Immune)
        return QStringLiteral("N/A");
    QString low, high;
    switch (dim) {
    case HabDimension::Grav:
        low = fixed(r.Low, 2) + u'g';
        high = fixed(r.High, 2) + u'g';
        break;
    case HabDimension::Temp:
        low = fixed(r.Low, 0) + DegreeSign + u'C';
        high = fixed(r.High, 0) + DegreeSign + u'C';
        break;
    case HabDimension::Rad:
        low = fixed(r.Low, 0) + QStringLiteral("mR");
        high = fixed(r.High, 0) + QStringLiteral("mR");
        break;
    }
    return low + LabelBreak + QStringLiteral("to") + LabelBreak + high;
}

} // namespace korvane
