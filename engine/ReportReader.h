#pragma once

#include "Reporter.h"
#include "Workspace.h"

#include <QByteArrayView>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace korvane {

// Merges one planet report into the planet slots. Returns false when the
// run has to end (after the message); throws EConvertError and EFileError.
bool ReadPlanetReport(Workspace &ws, const QString &path, Reporter &reporter);

// The detail fields (7 to 36) of the report lines that won their planet,
// kept as bytes and read into the planets only when the reports are merged:
// a planet that several reports give is read once, from the line that won
// last. A line whose numbers do not all convert is read when it wins, after
// every kept line, so that a run stops where and as it always did, with
// the planets as far as merged.
class PendingDetails {
public:
    explicit PendingDetails(Workspace &ws);

    // Keeps the details of the line that has just won planet slot; throws
    // EConvertError when one of its numbers is malformed.
    void take(int slot, QByteArrayView details);
    // Reads every kept line into its planet.
    void apply();
    // Runs read, then reads the kept lines, however read ends.
    bool readAll(const std::function<bool()> &read);

    // Stores a text field of a report line: an unchanged text allocates
    // nothing, and a short text met before in the run shares its string.
    void assignText(QString &target, QByteArrayView bytes);

    // The slot a report's line k named in the report read before (0: none),
    // the first guess for the same line of the next report.
    std::vector<int> &lineSlots() { return m_lineSlots; }
    // By planet slot, the player (0: unoccupied) whose name the owner stored
    // by a report line was; -1 where no line stored one.
    std::vector<int8_t> &ownerPlayers() { return m_ownerPlayers; }

    // The details of one kept line, its bytes in text; read already (the
    // numbers as values, the text fields as places in text) or, for a line
    // whose numbers have an uncommon form, read when applied.
    struct Values {
        std::array<int32_t, 22> integers{};
        std::array<double, 2> gravities{};
        std::array<uint32_t, 6> textStarts{};
        std::array<uint32_t, 6> textSizes{};
    };
    struct Kept {
        std::string text;
        bool read = false;
        Values values;
    };

private:
    Workspace &m_ws;
    std::vector<Kept> m_lines; // by planet slot
    std::string m_padded; // the line being taken, padded for the plain reader
    Values m_values;      // and its values
    std::vector<bool> m_kept;
    std::vector<int> m_slots; // slots with a kept line, in the order first kept
    std::vector<int> m_lineSlots;
    std::vector<int8_t> m_ownerPlayers;

    // The short texts met last, by a hash of their bytes (one per entry).
    struct CachedText {
        std::array<uint64_t, 2> bytes{};
        qsizetype size = 0;
        QString text;
    };
    std::vector<CachedText> m_texts;
};

// ReadPlanetReport whose winning details wait in details; used for the
// reports of one run, read one after another.
bool ReadPlanetReport(Workspace &ws, const QString &path, Reporter &reporter, PendingDetails &details);

// The source player of a report: its extension less the first two
// characters (".p12" gives 12). False when that is no number.
bool SourcePlayerFromPath(const QString &path, int &player);

// Field readers over one report line, which each of them shortens.
QByteArrayView NextField(QByteArrayView &line);
int32_t NextIntField(QByteArrayView &line);
// The owner field of a report line (its second field) by the same rule, so
// that a line cut right after the owner still names one.
QByteArrayView ReportLineOwner(QByteArrayView line);

} // namespace korvane
