#pragma once

#include "Tables.h"

#include <QString>
#include <QStringList>

namespace korvane {

// The editing rules of the race dialog, on plain records so that they can be
// exercised without a window. Left and Width are clicks of the 0..100 scales.

enum class HabDimension { Grav, Temp, Rad };
inline constexpr HabDimension HabDimensions[] = {HabDimension::Grav, HabDimension::Temp, HabDimension::Rad};

THabRange &habRange(TPlayer &race, HabDimension dim);
const THabRange &habRange(const TPlayer &race, HabDimension dim);

// One click left or right; a range never leaves clicks 0..100.
void MoveRangeLeft(THabRange &r);
void MoveRangeRight(THabRange &r);

// One click wider at each end. At click 0 it grows two clicks to the right,
// at click 100 two clicks to the left.
void EnlargeRange(THabRange &r);

// One click narrower at each end, down to a width of 20.
void ShrinkRange(THabRange &r);

// The range a race gets when a dimension stops being ignored or its ranges
// become known: clicks 20 to 80.
void SetDefaultRange(THabRange &r);

// Immunity of one dimension; clearing it starts the dimension over at 20/60.
void SetImmune(TPlayer &race, HabDimension dim, bool immune);

// "Hab range unknown". Clearing it for a race without ranges (its gravity
// range starts at click 0) gives all three the default range.
void SetHabUnknown(TPlayer &race, bool unknown);

// The terraform levels on offer, in clicks; Total Terraforming reaches further.
QStringList TerraformLevels(bool totalTerraforming);
// The list entry of a stored level; the first entry ("0") when the list lacks it.
int TerraformEntry(const QStringList &levels, int stored);

// The race dialog's value label of a range: low end, "to", high end, or
// "N/A" when the race is immune.
QString RangeLabelText(HabDimension dim, const THabRange &r);

} // namespace korvane
