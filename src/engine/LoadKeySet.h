#pragma once

#include <QByteArrayView>
#include <cstdint>
#include <vector>

// The values of one unique key seen so far within a load, each as the
// bytes of its canonical text (see TDryRunWriter). The bytes go to one
// growing buffer and their entries to one growing list; an open-addressing
// table of 8-byte slots (part of the hash and the entry's number) finds
// them. Registering a key costs no allocation of its own and, for a new
// key, touches little more than one slot: at millions of rows the table's
// memory, not the arithmetic, sets the pace.
//
// Keys very often arrive in increasing order (a primary key as the source
// numbers it). While every key so far was greater than the one before, in
// the order of KeyLess, a greater key is certainly new: it only goes to the
// end of the list, and the table is not built at all. The first key out of
// order builds the table from the list once.
class TLoadKeySet
{
public:
    TLoadKeySet();

    static std::uint64_t HashOf(QByteArrayView key);
    // Asks the processor to fetch the key's first slot now, so that an
    // Insert some rows later does not wait for memory.
    void Prefetch(std::uint64_t hash) const
    {
        if (!m_ascending)
            __builtin_prefetch(m_slots.data() + (hash & (m_slots.size() - 1)));
    }
    // Registers the key (of that HashOf); false when it was there already.
    bool Insert(QByteArrayView key, std::uint64_t hash);
    bool Insert(QByteArrayView key) { return Insert(key, HashOf(key)); }
    // Forgets a registered key (a row refused after all).
    void Erase(QByteArrayView key);
    void Clear();
    std::size_t Size() const { return m_size; }

    // A strict total order of keys that holds two keys equal exactly when
    // their bytes are. Key parts end at the separator byte 0x1F and are
    // compared one after the other; a part written as an integer (as the
    // dry run writes numbers: "-12", "0", "345") comes before other parts
    // and compares by its value, any other part compares by its bytes.
    static bool KeyLess(QByteArrayView left, QByteArrayView right);

private:
    struct TEntry
    {
        std::uint64_t Hash;
        std::uint64_t Offset;
        std::uint32_t Length;
    };
    // A slot: the hash's upper half, then the entry number + 1 in the
    // lower half; 0 is empty, Erased a key taken back.
    static constexpr std::uint64_t Erased = 0xFFFFFFFFULL;

    static std::uint64_t SlotOf(std::uint64_t hash, std::size_t entry);
    // The slot holding the key, or the first free one on its probe path.
    std::size_t Find(QByteArrayView key, std::uint64_t hash, bool &found) const;
    void Grow();
    QByteArrayView Bytes(const TEntry &entry) const;
    bool AppendsAscending(QByteArrayView key) const;
    void Append(QByteArrayView key, std::uint64_t hash);
    // Leaves the ascending list: every entry into the table.
    void BuildTable();

    // Large tables on huge pages where the system has them: one lookup
    // per row into megabytes of slots would otherwise also miss the
    // address translation cache, and a prefetch waits for that.
    template <typename T>
    struct THugePageAllocator
    {
        using value_type = T;
        THugePageAllocator() = default;
        template <typename U>
        THugePageAllocator(const THugePageAllocator<U> &) {}
        T *allocate(std::size_t count);
        void deallocate(T *pointer, std::size_t count);
        bool operator==(const THugePageAllocator &) const { return true; }
    };

    std::vector<std::uint64_t, THugePageAllocator<std::uint64_t>> m_slots;
    std::vector<TEntry> m_entries;
    std::vector<char> m_bytes;
    std::size_t m_size = 0;
    // Used and erased slots: both lengthen probe paths.
    std::size_t m_taken = 0;
    // Every entry so far greater than the one before; the table is empty.
    bool m_ascending = true;
};
