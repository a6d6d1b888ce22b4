#pragma once

#include <QString>
#include <QVector>
#include <array>
#include <cstdint>
#include <vector>

namespace korvane {

// Marker for "unknown" or "none" in integer fields, and its floating twin
// for the gravity fields.
constexpr int32_t Unknown = 2147483647;
constexpr double UnknownGrav = 2147483647.0;

constexpr int MaxPlanets = 1000;
constexpr int MaxPlayers = 16;       // slots 1..16; slot 0 is "<Unoccupied>"
constexpr int ColorColumns = 30;     // colour entries every reported planet has at least

// Colours are $00BBGGRR: red in the low byte.
using TColor = int32_t;
namespace Colors {
constexpr TColor Black = 0x000000;
constexpr TColor White = 0xFFFFFF;
constexpr TColor Green = 0x008000;
constexpr TColor Yellow = 0x00FFFF;
constexpr TColor Red = 0x0000FF;
constexpr TColor Silver = 0xC0C0C0;
constexpr TColor Gray = 0x808080;
}

inline const QString UnoccupiedName = QStringLiteral("<Unoccupied>");
inline const QString FreeSlotName = QStringLiteral("-1");

struct TCellColor {
    TColor FColor = Colors::Black;
    TColor BColor = Colors::White;
    bool operator==(const TCellColor &) const = default;
};

// What a coloured result cell says; its colours follow from it. None for the
// cells the rules leave alone (black on white, or a player's colours).
enum class CellClass : uint8_t {
    None,
    Inside,        // green: inside the current race's range
    Terraformable, // yellow: within its terraforming reach
    Near,          // red: beyond the reach, within the limit past the range
    Out,           // black: beyond the limit
    Unknown,       // black: the distance is not known
    RivalBetter,   // silver: the compared race fares better than the current one
    RivalEqual,    // yellow: equally well
    RivalWorse,    // gray: worse
};

struct TPlanet {
    int32_t Id = 0;
    QString Name = FreeSlotName;
    QString Owner;
    double Grav = UnknownGrav;
    double GravOrig = UnknownGrav;
    int32_t Temp = Unknown;
    int32_t TempOrig = Unknown;
    int32_t Rad = Unknown;
    int32_t RadOrig = Unknown;
    int64_t GravDist = Unknown;
    int64_t TempDist = Unknown;
    int64_t RadDist = Unknown;
    int64_t GravDistOrig = Unknown;
    int64_t TempDistOrig = Unknown;
    int64_t RadDistOrig = Unknown;
    int32_t Age = Unknown;
    int32_t Source = 0;
    int32_t Population = 0;
    QString SValue;
    // One entry per result column of the last run (at least 30).
    QVector<TCellColor> CellColors = QVector<TCellColor>(ColorColumns);
    // What the colour rules said of each of those cells; filled by a sniff
    // run, empty (all None) before one.
    QVector<CellClass> CellClasses;
    int32_t X = 0;
    int32_t Y = 0;
    bool HasReport = false;
    QString Starbase;
    QString Queue;
    QString Defense;
    int32_t Mines = 0;
    int32_t Factories = 0;
    int32_t SurfIron = 0, SurfBora = 0, SurfGerm = 0;
    int32_t MRIron = 0, MRBora = 0, MRGerm = 0;
    int32_t MCIron = 0, MCBora = 0, MCGerm = 0;
    int32_t Resources = 0;
    int32_t Column29 = 0, Column30 = 0;
    int32_t DriverWarp = 0;
    int32_t GateRange = 0;
    int32_t GateMass = 0;
    int32_t Damage = 0;
    QString DriverTarget;
    QString Routing;
    QString SValue2;
    QString Capacity;
};

struct THabRange {
    int32_t Left = 0;
    int32_t Width = 0;
    double Low = 0;
    double High = 0;
    bool Immune = false;
    int32_t Terraform = 0;
};

struct TPlayer {
    QString Name = FreeSlotName;
    TColor FColor = Colors::Black;
    TColor BColor = Colors::White;
    int32_t Relation = 2;
    bool ClaimAdjuster = false;
    bool TT = false;
    THabRange Grav;
    THabRange Temp;
    THabRange Rad;
    bool HabUnknown = true;
    QString HWName;
    int32_t HWId = -1;
    bool Show = false;

    bool isFree() const { return Name == FreeSlotName; }
};

// Result column numbers. The first sixteen are fixed; compared races insert
// their "All" columns after colAll and their "All/O" columns after colAllO.
enum ResultColumn : int {
    colName = 0,
    colOwner,
    colGrav,
    colTemp,
    colRad,
    colGravO,
    colTempO,
    colRadO,
    colSource,
    colAge,
    colSValue,
    colPop,
    colDist,
    colHW,
    colAll,
    FixedColumnCount = 16
};

} // namespace korvane
