#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace korvane {

// Planet names (Windows-1252) to planet slots, compared without regard to
// letter case; the first planet of a name wins. A lookup allocates nothing,
// since the report reader asks once for every line it reads.
class PlanetNameIndex {
public:
    void clear();
    // Room for this many names, so that adding them rebuilds no table.
    void reserve(size_t names);
    void add(QByteArrayView name, int slot);
    int find(QByteArrayView name) const; // -1 when absent
    // True when find(name) gives slot, told by one byte comparison with the
    // name the slot was added under: a cheap check of a guessed slot before
    // the lookup, as the reports mostly list their planets in one order.
    bool foundAt(QByteArrayView name, int slot) const
    {
        if (slot <= 0 || size_t(slot) >= m_exact.size())
            return false;
        const ExactName &e = m_exact[size_t(slot)];
        return e.size == size_t(name.size()) && e.size > 0
            && std::memcmp(m_exactBytes.data() + e.offset, name.data(), e.size) == 0;
    }

private:
    // A name's folded bytes are m_foldedBytes[offset, offset + size).
    struct Entry {
        uint32_t offset;
        uint32_t size;
        uint32_t hash;
        int slot;
    };

    static uint32_t foldedHash(QByteArrayView name);
    bool equalFolded(const Entry &entry, QByteArrayView name) const;
    int findEntry(QByteArrayView name, uint32_t hash) const;
    void rebuildTable(size_t size);

    // The name of each slot as added, byte for byte, where that slot is the
    // one its name finds (size 0 elsewhere).
    struct ExactName {
        uint32_t offset = 0;
        uint32_t size = 0;
    };
    std::vector<ExactName> m_exact; // by slot
    std::string m_exactBytes;

    std::vector<Entry> m_entries;
    std::string m_foldedBytes;
    std::vector<int32_t> m_table; // entry numbers, -1 for empty; size a power of two
};

} // namespace korvane
