#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>
#include <vector>

namespace korvane {

// Planet names (Windows-1252) to planet slots, compared without regard to
// letter case; the first planet of a name wins. A lookup allocates nothing,
// since the report reader asks once for every line it reads.
class PlanetNameIndex {
public:
    void clear();
    void add(QByteArrayView name, int slot);
    int find(QByteArrayView name) const; // -1 when absent

private:
    struct Entry {
        QByteArray folded;
        uint32_t hash;
        int slot;
    };

    static uint32_t foldedHash(QByteArrayView name);
    static bool equalFolded(const QByteArray &folded, QByteArrayView name);
    int findEntry(QByteArrayView name, uint32_t hash) const;
    void rebuildTable(size_t size);

    std::vector<Entry> m_entries;
    std::vector<int32_t> m_table; // entry numbers, -1 for empty; size a power of two
};

} // namespace korvane
