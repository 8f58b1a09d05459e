#pragma once

#include "engine/ByteBuffer.h"

#include <QByteArrayView>
#include <QStringView>
#include <cstdint>
#include <vector>

// The values of one unique key seen so far within a load, each as the
// bytes of its canonical text (see TDryRunWriter), or, while every key
// so far was a whole number of a one-column key, as that number: a key
// column of integers (the commonest key there is) then costs neither text
// nor byte comparisons. The first key given as bytes turns the numbers
// into their texts once; from then on all keys are bytes. The bytes go to one
// growing buffer and where each begins to one growing list; an
// open-addressing table of 8-byte slots (part of the hash and the entry's
// number) finds them. Registering a key costs no allocation of its own and, for a new
// key, touches little more than one slot: at millions of rows the table's
// memory, not the arithmetic, sets the pace.
//
// Keys very often arrive in increasing order (a primary key as the source
// numbers it, or a text the source numbers: "item 9", "item 10"). While
// every key so far was greater than the one before, in the order of
// KeyLess, a greater key is certainly new: it only goes to the end of the
// list, is not even hashed, and the table is not built at all. The first
// key out of order hashes the list and builds the table from it once.
class TLoadKeySet
{
public:
    TLoadKeySet();

    // Appends the text's UTF-8 bytes, as the key of a text is written (a
    // lone surrogate as the three bytes of its code unit).
    template <typename Buffer>
    static void AppendUtf8(QStringView text, Buffer &key);

    static std::uint64_t HashOf(QByteArrayView key);
    static std::uint64_t HashOf(std::int64_t key);
    // Whether an Insert now would look the key up by its hash; while the
    // keys ascend, the hash is not needed.
    bool UsesHashes() const { return !m_ascending; }
    // Asks the processor to fetch the key's first slot now, so that an
    // Insert some rows later does not wait for memory.
    void Prefetch(std::uint64_t hash) const
    {
        if (!m_ascending)
            __builtin_prefetch(m_slots.data() + (hash & (m_slots.size() - 1)));
    }
    // Registers the key (of that HashOf); false when it was there already.
    bool Insert(QByteArrayView key, std::uint64_t hash);
    // The same, hashing the key only when the set needs its hash.
    bool Insert(QByteArrayView key);
    // The one-part key of the integer: the same key as the bytes of its
    // decimal digits (with a minus sign, no leading zeros) and the
    // separator. The hash is HashOf(key) of the integer.
    bool InsertInteger(std::int64_t key, std::uint64_t hash);
    bool InsertInteger(std::int64_t key)
    {
        // The commonest key of all, inline: the next number of a key that
        // ascends.
        if (m_integers && m_ascending && !m_numbers.empty() && m_numbers.back() < key) {
            m_numbers.push_back(key);
            ++m_size;
            return true;
        }
        return InsertAnyInteger(key);
    }
    // The one-part key of the text: the same key as its UTF-8 bytes
    // (AppendUtf8) and the separator. While the keys ascend, the bytes are
    // written once, straight to their place in the list.
    bool InsertText(QStringView key);
    // Forgets a registered key (a row refused after all).
    void Erase(QByteArrayView key);
    void EraseInteger(std::int64_t key);
    void Clear();
    std::size_t Size() const { return m_size; }

    // A strict total order of keys that holds two keys equal exactly when
    // their bytes are. Key parts end at the separator byte 0x1F and are
    // compared one after the other; a part written as an integer (as the
    // dry run writes numbers: "-12", "0", "345") comes before other parts
    // and compares by its value. Any other part compares byte by byte,
    // except that a run of digits in both compares as one number ("a9" <
    // "a10"; of equal numbers, the run with fewer leading zeros first).
    static bool KeyLess(QByteArrayView left, QByteArrayView right);

private:
    // A slot: the hash's upper half, then the entry number + 1 in the
    // lower half; 0 is empty, Erased a key taken back.
    static constexpr std::uint64_t Erased = 0xFFFFFFFFULL;

    static std::uint64_t SlotOf(std::uint64_t hash, std::size_t entry);
    // The slot holding the entry that IsKey accepts (given an entry
    // number), or the first free one on the key's probe path.
    template <typename IsKey>
    std::size_t Find(std::uint64_t hash, IsKey isKey, bool &found) const;
    std::size_t FindBytes(QByteArrayView key, std::uint64_t hash, bool &found) const;
    std::size_t FindInteger(std::int64_t key, std::uint64_t hash, bool &found) const;
    void Grow();
    QByteArrayView Bytes(std::size_t entry) const;
    std::size_t Entries() const { return m_integers ? m_numbers.size() : m_offsets.size(); }
    bool AppendsAscending(QByteArrayView key) const;
    // The same, where the last entry's bytes end at lastEnd.
    bool AppendsAscending(QByteArrayView key, std::size_t lastEnd) const;
    // While the list ascends: appends a greater key, or builds the table
    // for one that is not and answers false.
    bool AppendedAscending(QByteArrayView key);
    bool AppendedAscendingInteger(std::int64_t key);
    void Append(QByteArrayView key);
    // Leaves the ascending list: every entry hashed, into the table.
    void BuildTable();
    // Takes the slot Find answered for a new key, whose entry comes next.
    void Take(std::size_t index, std::uint64_t hash);
    bool InsertIntoTable(QByteArrayView key, std::uint64_t hash);
    bool InsertIntoTable(QByteArrayView key);
    // A text key while the keys are integers or the table is built.
    [[gnu::noinline]] bool InsertTextIntoTable(QStringView key);
    // The key written at start after the last entry is not greater: it
    // goes to the table instead.
    [[gnu::noinline]] bool InsertWrittenOutOfOrder(std::size_t start);
    void EraseSlot(std::size_t index);
    bool InsertIntegerIntoTable(std::int64_t key, std::uint64_t hash);
    bool InsertAnyInteger(std::int64_t key);
    // The keys held as numbers become their texts, the erased ones left out.
    void LeaveIntegers();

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
    // Where the bytes of each entry begin; they end where the next begin.
    std::vector<std::uint64_t> m_offsets;
    // The hash of each entry, from the time the table is built.
    std::vector<std::uint64_t> m_hashes;
    TByteBuffer m_bytes;
    // The entries while every key is an integer (m_offsets stays empty).
    std::vector<std::int64_t> m_numbers;
    bool m_integers = true;
    std::size_t m_size = 0;
    // Used and erased slots: both lengthen probe paths.
    std::size_t m_taken = 0;
    // Every entry so far greater than the one before; the table is empty.
    bool m_ascending = true;
};
