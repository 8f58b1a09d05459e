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
class TLoadKeySet
{
public:
    TLoadKeySet();

    static std::uint64_t HashOf(QByteArrayView key);
    // Asks the processor to fetch the key's first slot now, so that an
    // Insert some rows later does not wait for memory.
    void Prefetch(std::uint64_t hash) const { __builtin_prefetch(m_slots.data() + (hash & (m_slots.size() - 1))); }
    // Registers the key (of that HashOf); false when it was there already.
    bool Insert(QByteArrayView key, std::uint64_t hash);
    bool Insert(QByteArrayView key) { return Insert(key, HashOf(key)); }
    // Forgets a registered key (a row refused after all).
    void Erase(QByteArrayView key);
    void Clear();
    std::size_t Size() const { return m_size; }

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
};
