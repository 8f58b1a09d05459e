#include "engine/LoadKeySet.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace {

constexpr std::size_t InitialSlots = 1 << 12;
constexpr std::uint64_t EntryMask = 0xFFFFFFFFULL;
constexpr std::size_t HugePage = std::size_t(2) << 20;
constexpr char PartSeparator = 0x1F;

// An integer as the dry run writes one: no plus sign, no leading zeros, no
// "-0"; so that two such parts of one value are the same bytes.
bool IsInteger(QByteArrayView part)
{
    const qsizetype digits = part.startsWith('-') ? 1 : 0;
    if (part.size() == digits)
        return false;
    if (part.at(digits) == '0' && (part.size() > 1))
        return false;
    for (qsizetype i = digits; i < part.size(); ++i) {
        if (part.at(i) < '0' || part.at(i) > '9')
            return false;
    }
    return true;
}

int CompareBytes(QByteArrayView left, QByteArrayView right)
{
    const std::size_t common = static_cast<std::size_t>(std::min(left.size(), right.size()));
    const int order = common == 0 ? 0 : std::memcmp(left.data(), right.data(), common);
    if (order != 0)
        return order;
    return left.size() < right.size() ? -1 : (left.size() > right.size() ? 1 : 0);
}

// Integers by value, before any other part; other parts by their bytes.
int ComparePart(QByteArrayView left, QByteArrayView right)
{
    const bool leftInteger = IsInteger(left);
    const bool rightInteger = IsInteger(right);
    if (leftInteger != rightInteger)
        return leftInteger ? -1 : 1;
    if (!leftInteger)
        return CompareBytes(left, right);
    const bool leftNegative = left.startsWith('-');
    if (leftNegative != right.startsWith('-'))
        return leftNegative ? -1 : 1;
    // Without leading zeros the longer magnitude is the larger one.
    const int magnitude = left.size() != right.size() ? (left.size() < right.size() ? -1 : 1) : CompareBytes(left, right);
    return leftNegative ? -magnitude : magnitude;
}

qsizetype PartEnd(QByteArrayView key, qsizetype from)
{
    if (from >= key.size())
        return key.size();
    const void *separator = std::memchr(key.data() + from, PartSeparator, static_cast<std::size_t>(key.size() - from));
    return separator ? static_cast<const char *>(separator) - key.data() : key.size();
}

} // namespace

template <typename T>
T *TLoadKeySet::THugePageAllocator<T>::allocate(std::size_t count)
{
    const std::size_t bytes = count * sizeof(T);
    if (bytes < HugePage)
        return static_cast<T *>(::operator new(bytes));
    const std::size_t rounded = (bytes + HugePage - 1) / HugePage * HugePage;
    void *memory = std::aligned_alloc(HugePage, rounded);
    if (!memory)
        throw std::bad_alloc();
#ifdef __linux__
    madvise(memory, rounded, MADV_HUGEPAGE);
#endif
    return static_cast<T *>(memory);
}

template <typename T>
void TLoadKeySet::THugePageAllocator<T>::deallocate(T *pointer, std::size_t count)
{
    if (count * sizeof(T) < HugePage)
        ::operator delete(pointer);
    else
        std::free(pointer);
}

template struct TLoadKeySet::THugePageAllocator<std::uint64_t>;

TLoadKeySet::TLoadKeySet()
{
    Clear();
}

void TLoadKeySet::Clear()
{
    m_ascending = true;
    m_slots.assign(InitialSlots, 0);
    m_entries.clear();
    m_bytes.clear();
    m_size = 0;
    m_taken = 0;
}

std::uint64_t TLoadKeySet::HashOf(QByteArrayView key)
{
    // FNV-1a, then mixed so that the low bits (the slot) depend on all of it.
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : key) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    hash ^= hash >> 33;
    hash *= 0xff51afd7ed558ccdULL;
    hash ^= hash >> 33;
    return hash;
}

std::uint64_t TLoadKeySet::SlotOf(std::uint64_t hash, std::size_t entry)
{
    return (hash & ~EntryMask) | (static_cast<std::uint64_t>(entry) + 1);
}

std::size_t TLoadKeySet::Find(QByteArrayView key, std::uint64_t hash, bool &found) const
{
    const std::size_t mask = m_slots.size() - 1;
    std::size_t firstFree = m_slots.size();
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const std::uint64_t slot = m_slots[i];
        if (slot == 0) {
            found = false;
            return firstFree < m_slots.size() ? firstFree : i;
        }
        if ((slot & EntryMask) == Erased) {
            if (firstFree == m_slots.size())
                firstFree = i;
            continue;
        }
        if ((slot & ~EntryMask) != (hash & ~EntryMask))
            continue;
        const TEntry &entry = m_entries[(slot & EntryMask) - 1];
        if (entry.Hash == hash && entry.Length == static_cast<std::uint32_t>(key.size())
            && std::memcmp(m_bytes.data() + entry.Offset, key.data(), static_cast<std::size_t>(key.size())) == 0) {
            found = true;
            return i;
        }
    }
}

bool TLoadKeySet::KeyLess(QByteArrayView left, QByteArrayView right)
{
    qsizetype leftStart = 0;
    qsizetype rightStart = 0;
    for (;;) {
        const qsizetype leftEnd = PartEnd(left, leftStart);
        const qsizetype rightEnd = PartEnd(right, rightStart);
        const int order = ComparePart(left.sliced(leftStart, leftEnd - leftStart), right.sliced(rightStart, rightEnd - rightStart));
        if (order != 0)
            return order < 0;
        const bool leftGoesOn = leftEnd < left.size();
        const bool rightGoesOn = rightEnd < right.size();
        // Equal so far: the key with fewer parts is the lesser one.
        if (!leftGoesOn || !rightGoesOn)
            return !leftGoesOn && rightGoesOn;
        leftStart = leftEnd + 1;
        rightStart = rightEnd + 1;
    }
}

QByteArrayView TLoadKeySet::Bytes(const TEntry &entry) const
{
    return QByteArrayView(m_bytes.data() + entry.Offset, static_cast<qsizetype>(entry.Length));
}

bool TLoadKeySet::AppendsAscending(QByteArrayView key) const
{
    return m_entries.empty() || KeyLess(Bytes(m_entries.back()), key);
}

void TLoadKeySet::Append(QByteArrayView key, std::uint64_t hash)
{
    m_entries.push_back(TEntry{hash, m_bytes.size(), static_cast<std::uint32_t>(key.size())});
    m_bytes.insert(m_bytes.end(), key.begin(), key.end());
    ++m_size;
}

void TLoadKeySet::BuildTable()
{
    std::size_t slotCount = InitialSlots;
    while (slotCount < m_entries.size() * 4)
        slotCount *= 2;
    m_slots.assign(slotCount, 0);
    const std::size_t mask = slotCount - 1;
    for (std::size_t entry = 0; entry < m_entries.size(); ++entry) {
        std::size_t i = m_entries[entry].Hash & mask;
        while (m_slots[i] != 0)
            i = (i + 1) & mask;
        m_slots[i] = SlotOf(m_entries[entry].Hash, entry);
    }
    m_taken = m_entries.size();
    m_ascending = false;
}

bool TLoadKeySet::Insert(QByteArrayView key, std::uint64_t hash)
{
    if (m_ascending) {
        if (AppendsAscending(key)) {
            Append(key, hash);
            return true;
        }
        BuildTable();
    }
    // At most half the slots taken: probe paths stay short and one is
    // always empty.
    if ((m_taken + 1) * 2 > m_slots.size())
        Grow();
    bool found = false;
    const std::size_t index = Find(key, hash, found);
    if (found)
        return false;
    if (m_slots[index] == 0)
        ++m_taken;
    m_slots[index] = SlotOf(hash, m_entries.size());
    Append(key, hash);
    return true;
}

void TLoadKeySet::Erase(QByteArrayView key)
{
    if (m_ascending && m_entries.empty())
        return;
    if (m_ascending) {
        // The key of a refused row is the last one registered: the list
        // stays ascending without it.
        if (!m_entries.empty() && Bytes(m_entries.back()) == key) {
            m_bytes.resize(m_entries.back().Offset);
            m_entries.pop_back();
            --m_size;
            return;
        }
        BuildTable();
    }
    bool found = false;
    const std::size_t index = Find(key, HashOf(key), found);
    if (!found)
        return;
    // The entry and its bytes stay; only the slot lets go of them.
    m_slots[index] = Erased;
    --m_size;
}

void TLoadKeySet::Grow()
{
    decltype(m_slots) old(m_size * 4 > m_slots.size() ? m_slots.size() * 2 : m_slots.size(), 0);
    old.swap(m_slots);
    m_taken = 0;
    const std::size_t mask = m_slots.size() - 1;
    for (const std::uint64_t slot : old) {
        if (slot == 0 || (slot & EntryMask) == Erased)
            continue;
        std::size_t i = m_entries[(slot & EntryMask) - 1].Hash & mask;
        while (m_slots[i] != 0)
            i = (i + 1) & mask;
        m_slots[i] = slot;
        ++m_taken;
    }
}
