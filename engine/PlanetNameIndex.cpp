/*
 * Maps names to slots, ignoring the letter differences that foldCp1252 folds away. Each entry
 * keeps its folded bytes as a range in one shared string, along with its hash and slot. An
 * open-addressed table of entry numbers finds the entries by linear probing, and add keeps that
 * table no more than half full. For positive slots, add also stores the exact bytes that foundAt
 * compares.
 */
#include "PlanetNameIndex.h"

#include "Text.h"

#include <bit>

namespace korvane {

void PlanetNameIndex::clear()
{
    m_entries.clear();
    m_foldedBytes.clear();
    m_table.clear();
    m_exact.clear();
    m_exactBytes.clear();
}

void PlanetNameIndex::reserve(size_t names)
{
    m_entries.reserve(names);
    m_exact.reserve(names + 1);
    // Game names are short; a longer one only costs the strings' growth.
    m_foldedBytes.reserve(names * 16);
    m_exactBytes.reserve(names * 16);
    // For example, 100 names give max(64, 200) = 200, rounded up to a table of 256.
    const size_t table = std::bit_ceil(std::max<size_t>(64, names * 2));
    if (m_table.size() < table)
        rebuildTable(table);
}

uint32_t PlanetNameIndex::foldedHash(QByteArrayView name)
{
    // The hash is taken over folded bytes, so names that differ only in case land on the same
    // probe chain that equalFolded then confirms.
    uint32_t h = 2166136261u; // FNV-1a over the folded bytes
    for (const char c : name) {
        h ^= foldCp1252(uint8_t(c));
        h *= 16777619u;
    }
    return h;
}

bool PlanetNameIndex::equalFolded(const Entry &entry, QByteArrayView name) const
{
    if (entry.size != size_t(name.size()))
        return false;
    const char *folded = m_foldedBytes.data() + entry.offset;
    for (qsizetype i = 0; i < name.size(); ++i)
        if (uint8_t(folded[i]) != foldCp1252(uint8_t(name[i])))
            return false;
    return true;
}

int PlanetNameIndex::findEntry(QByteArrayView name, uint32_t hash) const
{
    if (m_table.empty())
        return -1;
    const size_t mask = m_table.size() - 1;
    // The loop always ends, because the table keeps at least one empty cell.
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const int32_t e = m_table[i];
        if (e < 0)
            return -1;
        const Entry &entry = m_entries[size_t(e)];
        if (entry.hash == hash && equalFolded(entry, name))
            return e;
    }
}

void PlanetNameIndex::rebuildTable(size_t size)
{
    // Every entry is placed again because the cell positions depend on the mask.
    m_table.assign(size, -1);
    const size_t mask = size - 1;
    for (size_t e = 0; e < m_entries.size(); ++e) {
        size_t i = m_entries[e].hash & mask;
        while (m_table[i] >= 0)
            i = (i + 1) & mask;
        m_table[i] = int32_t(e);
    }
}

void PlanetNameIndex::add(QByteArrayView name, int slot)
{
    if (name.isEmpty())
        return;
    const uint32_t hash = foldedHash(name);
    // A later slot with the same folded name gets neither an entry nor an exact name, so foundAt
    // rejects it.
    if (findEntry(name, hash) >= 0)
        return; // the first planet of a name wins
    m_entries.push_back({uint32_t(m_foldedBytes.size()), uint32_t(name.size()), hash, slot});
    const size_t at = m_foldedBytes.size();
    m_foldedBytes.resize(at + size_t(name.size()));
    for (qsizetype i = 0; i < name.size(); ++i)
        m_foldedBytes[at + size_t(i)] = char(foldCp1252(uint8_t(name[i])));
    if (slot > 0) {
        if (m_exact.size() <= size_t(slot))
            m_exact.resize(size_t(slot) + 1);
        m_exact[size_t(slot)] = {uint32_t(m_exactBytes.size()), uint32_t(name.size())};
        m_exactBytes.append(name.data(), size_t(name.size()));
    }
    // In a table of 64, the 32nd entry still fits (64 > 64 is false), but the 33rd grows the table
    // to 128.
    if (m_entries.size() * 2 > m_table.size())
        rebuildTable(std::max<size_t>(64, m_table.size() * 2));
    else {
        const size_t mask = m_table.size() - 1;
        size_t i = hash & mask;
        while (m_table[i] >= 0)
            i = (i + 1) & mask;
        m_table[i] = int32_t(m_entries.size() - 1);
    }
}

int PlanetNameIndex::find(QByteArrayView name) const
{
    if (name.isEmpty())
        return -1;
    const int e = findEntry(name, foldedHash(name));
    return e < 0 ? -1 : m_entries[size_t(e)].slot;
}

} // namespace korvane
