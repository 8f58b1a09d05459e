#include "engine/LoadKeySet.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>
#include <string>

#ifdef __linux__
#include <sys/mman.h>
#endif
#ifdef __SSE2__
#include <emmintrin.h>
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

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

int CompareBytes(QByteArrayView left, QByteArrayView right)
{
    const std::size_t common = static_cast<std::size_t>(std::min(left.size(), right.size()));
    const int order = common == 0 ? 0 : std::memcmp(left.data(), right.data(), common);
    if (order != 0)
        return order;
    return left.size() < right.size() ? -1 : (left.size() > right.size() ? 1 : 0);
}

qsizetype DigitRunEnd(QByteArrayView text, qsizetype from)
{
    while (from < text.size() && IsDigit(text.at(from)))
        ++from;
    return from;
}

qsizetype LeadingZerosEnd(QByteArrayView text, qsizetype from, qsizetype end)
{
    while (from < end && text.at(from) == '0')
        ++from;
    return from;
}

// The digit runs starting at left[i] and right[j] as numbers; of equal
// numbers, the run with fewer leading zeros first. Moves i and j past the
// runs.
int CompareDigitRuns(QByteArrayView left, qsizetype &i, QByteArrayView right, qsizetype &j)
{
    const qsizetype leftEnd = DigitRunEnd(left, i);
    const qsizetype rightEnd = DigitRunEnd(right, j);
    const qsizetype leftDigits = LeadingZerosEnd(left, i, leftEnd);
    const qsizetype rightDigits = LeadingZerosEnd(right, j, rightEnd);
    // Without leading zeros the longer number is the larger one.
    const qsizetype leftLength = leftEnd - leftDigits;
    const qsizetype rightLength = rightEnd - rightDigits;
    int order = leftLength != rightLength ? (leftLength < rightLength ? -1 : 1)
                                          : CompareBytes(left.sliced(leftDigits, leftLength), right.sliced(rightDigits, rightLength));
    if (order == 0 && leftDigits - i != rightDigits - j)
        order = leftDigits - i < rightDigits - j ? -1 : 1;
    i = leftEnd;
    j = rightEnd;
    return order;
}

// Byte by byte, each run of digits in both as one number. A digit run
// and another byte compare by that byte and the run's first digit; since
// a byte that is no digit lies below or above all digits, all runs sit in
// one place among the other bytes, and the order stays total. The first
// same bytes of both are skipped up to the digit run they end in, if any.
int CompareText(QByteArrayView left, QByteArrayView right, qsizetype same)
{
    while (same > 0 && IsDigit(left.at(same - 1)))
        --same;
    qsizetype i = same;
    qsizetype j = same;
    while (i < left.size() && j < right.size()) {
        const char leftByte = left.at(i);
        const char rightByte = right.at(j);
        if (IsDigit(leftByte) && IsDigit(rightByte)) {
            if (const int order = CompareDigitRuns(left, i, right, j))
                return order;
            continue;
        }
        if (leftByte != rightByte)
            return static_cast<unsigned char>(leftByte) < static_cast<unsigned char>(rightByte) ? -1 : 1;
        ++i;
        ++j;
    }
    const bool leftGoesOn = i < left.size();
    const bool rightGoesOn = j < right.size();
    return leftGoesOn == rightGoesOn ? 0 : (leftGoesOn ? 1 : -1);
}

// Integers by value, before any other part; other parts as texts. The
// parts begin with the same bytes.
int ComparePart(QByteArrayView left, QByteArrayView right, qsizetype same)
{
    const bool leftInteger = IsInteger(left);
    const bool rightInteger = IsInteger(right);
    if (leftInteger != rightInteger)
        return leftInteger ? -1 : 1;
    if (!leftInteger)
        return CompareText(left, right, same);
    const bool leftNegative = left.startsWith('-');
    if (leftNegative != right.startsWith('-'))
        return leftNegative ? -1 : 1;
    // Without leading zeros the longer magnitude is the larger one.
    const int magnitude = left.size() != right.size() ? (left.size() < right.size() ? -1 : 1) : CompareBytes(left, right);
    return leftNegative ? -magnitude : magnitude;
}

// The number of bytes both begin with.
qsizetype SameStart(QByteArrayView left, QByteArrayView right)
{
    const qsizetype common = std::min(left.size(), right.size());
    qsizetype i = 0;
    for (; i + 8 <= common; i += 8) {
        std::uint64_t leftWord = 0;
        std::uint64_t rightWord = 0;
        std::memcpy(&leftWord, left.data() + i, 8);
        std::memcpy(&rightWord, right.data() + i, 8);
        if (leftWord == rightWord)
            continue;
        // The lowest differing byte of the words is the first one.
        if constexpr (std::endian::native == std::endian::little)
            return i + std::countr_zero(leftWord ^ rightWord) / 8;
        break;
    }
    while (i < common && left.at(i) == right.at(i))
        ++i;
    return i;
}

// Where the part holding position at begins: after the separator before it.
qsizetype PartStart(QByteArrayView key, qsizetype at)
{
    while (at > 0 && key.at(at - 1) != PartSeparator)
        --at;
    return at;
}

// A counter that went up: keys of one length that first differ in a digit
// with only digits after it to the end of the part, in both. That digit
// decides, whatever the part, unless the digits follow a sign at the start
// of the part or the digit is the first of a longer part: then the part
// may be an integer in one key and not in the other.
std::optional<bool> LessByCounterDigit(QByteArrayView left, QByteArrayView right, qsizetype same)
{
    if (left.size() != right.size() || same == left.size() || !IsDigit(left.at(same)) || !IsDigit(right.at(same)))
        return std::nullopt;
    qsizetype end = same + 1;
    while (end < left.size() && IsDigit(left.at(end)) && IsDigit(right.at(end)))
        ++end;
    if (end < left.size() && (left.at(end) != PartSeparator || right.at(end) != PartSeparator))
        return std::nullopt;
    qsizetype digits = same;
    while (digits > 0 && IsDigit(left.at(digits - 1)))
        --digits;
    const bool partStart = digits == 0 || left.at(digits - 1) == PartSeparator;
    const bool signAtPartStart = digits > 0 && left.at(digits - 1) == '-' && (digits == 1 || left.at(digits - 2) == PartSeparator);
    if (signAtPartStart || (partStart && same == digits && end - digits > 1))
        return std::nullopt;
    return left.at(same) < right.at(same);
}

// The bytes of an integer's one-part key: its decimal digits and the
// separator.
class TIntegerKey
{
public:
    explicit TIntegerKey(std::int64_t number)
        : m_end(std::to_chars(m_text, m_text + sizeof m_text - 1, number).ptr)
    {
        *m_end++ = PartSeparator;
    }
    TIntegerKey(const TIntegerKey &) = delete;
    TIntegerKey &operator=(const TIntegerKey &) = delete;
    QByteArrayView View() const { return QByteArrayView(m_text, m_end - m_text); }

private:
    char m_text[24];
    char *m_end;
};

qsizetype PartEnd(QByteArrayView key, qsizetype from)
{
    if (from >= key.size())
        return key.size();
    const void *separator = std::memchr(key.data() + from, PartSeparator, static_cast<std::size_t>(key.size() - from));
    return separator ? static_cast<const char *>(separator) - key.data() : key.size();
}

template <typename Buffer>
void AppendUtf8From(QStringView text, qsizetype from, Buffer &key)
{
    // Room for the longest encoding (three bytes a UTF-16 unit), written
    // through a pointer and cut to what was written.
    const std::size_t start = key.size();
    key.resize(start + 3 * static_cast<std::size_t>(text.size() - from));
    char *out = key.data() + start;
    const QChar *in = text.data() + from;
    const QChar *end = text.data() + text.size();
    while (in != end) {
        char32_t c = (in++)->unicode();
        if (c < 0x80) {
            *out++ = static_cast<char>(c);
            continue;
        }
        if (QChar::isHighSurrogate(c) && in != end && in->isLowSurrogate())
            c = QChar::surrogateToUcs4(static_cast<char16_t>(c), (in++)->unicode());
        if (c < 0x800) {
            *out++ = static_cast<char>(0xC0 | (c >> 6));
        } else if (c < 0x10000) {
            *out++ = static_cast<char>(0xE0 | (c >> 12));
            *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        } else {
            *out++ = static_cast<char>(0xF0 | (c >> 18));
            *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        }
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    key.resize(static_cast<std::size_t>(out - key.data()));
}

// Writes the text's leading ASCII characters as bytes; answers how many.
qsizetype NarrowAscii(const char16_t *in, qsizetype size, char *out)
{
    qsizetype i = 0;
#ifdef __SSE2__
    // Eight characters at a time.
    const __m128i nonAscii = _mm_set1_epi16(static_cast<short>(0xFF80));
    const __m128i zero = _mm_setzero_si128();
    for (; i + 8 <= size; i += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(units, nonAscii), zero)) != 0xFFFF)
            break;
        _mm_storel_epi64(reinterpret_cast<__m128i *>(out + i), _mm_packus_epi16(units, units));
    }
#endif
    for (; i < size && in[i] < 0x80; ++i)
        out[i] = static_cast<char>(in[i]);
    return i;
}

} // namespace

// Most key texts are ASCII: one byte a character, until one is not.
template <typename Buffer>
void TLoadKeySet::AppendUtf8(QStringView text, Buffer &key)
{
    const std::size_t start = key.size();
    key.resize(start + static_cast<std::size_t>(text.size()));
    const qsizetype ascii = NarrowAscii(text.utf16(), text.size(), key.data() + start);
    if (ascii == text.size())
        return;
    key.resize(start + static_cast<std::size_t>(ascii));
    AppendUtf8From(text, ascii, key);
}

template void TLoadKeySet::AppendUtf8(QStringView text, std::string &key);
template void TLoadKeySet::AppendUtf8(QStringView text, TByteBuffer &key);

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
    m_integers = true;
    m_slots.assign(InitialSlots, 0);
    m_offsets.clear();
    m_hashes.clear();
    m_bytes.clear();
    m_numbers.clear();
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

std::uint64_t TLoadKeySet::HashOf(std::int64_t key)
{
    // A strong mix of all 64 bits: keys that differ only in their high
    // bits must not share low ones.
    auto hash = static_cast<std::uint64_t>(key);
    hash ^= hash >> 30;
    hash *= 0xbf58476d1ce4e5b9ULL;
    hash ^= hash >> 27;
    hash *= 0x94d049bb133111ebULL;
    hash ^= hash >> 31;
    return hash;
}

std::uint64_t TLoadKeySet::SlotOf(std::uint64_t hash, std::size_t entry)
{
    return (hash & ~EntryMask) | (static_cast<std::uint64_t>(entry) + 1);
}

template <typename IsKey>
std::size_t TLoadKeySet::Find(std::uint64_t hash, IsKey isKey, bool &found) const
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
        if (isKey((slot & EntryMask) - 1)) {
            found = true;
            return i;
        }
    }
}

std::size_t TLoadKeySet::FindBytes(QByteArrayView key, std::uint64_t hash, bool &found) const
{
    return Find(hash, [&](std::size_t entry) { return m_hashes[entry] == hash && Bytes(entry) == key; }, found);
}

std::size_t TLoadKeySet::FindInteger(std::int64_t key, std::uint64_t hash, bool &found) const
{
    return Find(hash, [&](std::size_t entry) { return m_numbers[entry] == key; }, found);
}

bool TLoadKeySet::KeyLess(QByteArrayView left, QByteArrayView right)
{
    // The parts before the first differing byte are the same in both, and
    // both go on after them: the part holding that byte decides.
    const qsizetype same = SameStart(left, right);
    if (const std::optional<bool> less = LessByCounterDigit(left, right, same))
        return *less;
    const qsizetype start = PartStart(left, same);
    const qsizetype leftEnd = PartEnd(left, same);
    const qsizetype rightEnd = PartEnd(right, same);
    const int order = ComparePart(left.sliced(start, leftEnd - start), right.sliced(start, rightEnd - start), same - start);
    if (order != 0)
        return order < 0;
    // Equal parts end where the keys first differ: one key ends there and
    // the other has a separator, a part more (or they are equal).
    return leftEnd == left.size() && rightEnd < right.size();
}

QByteArrayView TLoadKeySet::Bytes(std::size_t entry) const
{
    const std::size_t begin = m_offsets[entry];
    const std::size_t end = entry + 1 < m_offsets.size() ? m_offsets[entry + 1] : m_bytes.size();
    return QByteArrayView(m_bytes.data() + begin, static_cast<qsizetype>(end - begin));
}

bool TLoadKeySet::AppendsAscending(QByteArrayView key) const
{
    return AppendsAscending(key, m_bytes.size());
}

bool TLoadKeySet::AppendsAscending(QByteArrayView key, std::size_t lastEnd) const
{
    if (m_offsets.empty())
        return true;
    const std::size_t lastStart = m_offsets.back();
    return KeyLess(QByteArrayView(m_bytes.data() + lastStart, static_cast<qsizetype>(lastEnd - lastStart)), key);
}

void TLoadKeySet::Append(QByteArrayView key)
{
    m_offsets.push_back(m_bytes.size());
    m_bytes.append(key.data(), static_cast<std::size_t>(key.size()));
    ++m_size;
}

void TLoadKeySet::BuildTable()
{
    const std::size_t entries = Entries();
    std::size_t slotCount = InitialSlots;
    while (slotCount < entries * 4)
        slotCount *= 2;
    m_slots.assign(slotCount, 0);
    const std::size_t mask = slotCount - 1;
    m_hashes.resize(entries);
    for (std::size_t entry = 0; entry < entries; ++entry) {
        m_hashes[entry] = m_integers ? HashOf(m_numbers[entry]) : HashOf(Bytes(entry));
        std::size_t i = m_hashes[entry] & mask;
        while (m_slots[i] != 0)
            i = (i + 1) & mask;
        m_slots[i] = SlotOf(m_hashes[entry], entry);
    }
    m_taken = entries;
    m_ascending = false;
}

void TLoadKeySet::LeaveIntegers()
{
    std::vector<std::int64_t> live;
    if (m_ascending) {
        live.swap(m_numbers);
    } else {
        for (const std::uint64_t slot : m_slots) {
            if (slot != 0 && (slot & EntryMask) != Erased)
                live.push_back(m_numbers[(slot & EntryMask) - 1]);
        }
    }
    m_integers = false;
    m_numbers = {};
    m_hashes.clear();
    m_size = 0;
    for (const std::int64_t number : live)
        Append(TIntegerKey(number).View());
    if (!m_ascending)
        BuildTable();
}

bool TLoadKeySet::Insert(QByteArrayView key, std::uint64_t hash)
{
    return AppendedAscending(key) || InsertIntoTable(key, hash);
}

bool TLoadKeySet::Insert(QByteArrayView key)
{
    return AppendedAscending(key) || InsertIntoTable(key, HashOf(key));
}

bool TLoadKeySet::InsertInteger(std::int64_t key, std::uint64_t hash)
{
    return AppendedAscendingInteger(key) || InsertIntegerIntoTable(key, hash);
}

bool TLoadKeySet::InsertAnyInteger(std::int64_t key)
{
    return AppendedAscendingInteger(key) || InsertIntegerIntoTable(key, HashOf(key));
}

bool TLoadKeySet::InsertText(QStringView key)
{
    if (m_integers || !m_ascending)
        return InsertTextIntoTable(key);
    // Written as the next entry; taken back if it is not greater.
    const std::size_t start = m_bytes.size();
    AppendUtf8(key, m_bytes);
    m_bytes.push_back(PartSeparator);
    if (!AppendsAscending(QByteArrayView(m_bytes.data() + start, static_cast<qsizetype>(m_bytes.size() - start)), start))
        return InsertWrittenOutOfOrder(start);
    m_offsets.push_back(start);
    ++m_size;
    return true;
}

bool TLoadKeySet::InsertTextIntoTable(QStringView key)
{
    if (m_integers) {
        LeaveIntegers();
        if (m_ascending)
            return InsertText(key);
    }
    std::string bytes;
    AppendUtf8(key, bytes);
    bytes.push_back(PartSeparator);
    return InsertIntoTable(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

bool TLoadKeySet::InsertWrittenOutOfOrder(std::size_t start)
{
    // The key leaves the list and goes to the table.
    const std::string written(m_bytes.data() + start, m_bytes.size() - start);
    m_bytes.resize(start);
    BuildTable();
    return InsertIntoTable(QByteArrayView(written.data(), static_cast<qsizetype>(written.size())));
}

bool TLoadKeySet::AppendedAscendingInteger(std::int64_t key)
{
    if (!m_integers || !m_ascending)
        return false;
    if (m_numbers.empty() || m_numbers.back() < key) {
        m_numbers.push_back(key);
        ++m_size;
        return true;
    }
    BuildTable();
    return false;
}

bool TLoadKeySet::AppendedAscending(QByteArrayView key)
{
    if (m_integers)
        LeaveIntegers();
    if (!m_ascending)
        return false;
    if (AppendsAscending(key)) {
        Append(key);
        return true;
    }
    BuildTable();
    return false;
}

void TLoadKeySet::Take(std::size_t index, std::uint64_t hash)
{
    if (m_slots[index] == 0)
        ++m_taken;
    m_slots[index] = SlotOf(hash, Entries());
    m_hashes.push_back(hash);
}

bool TLoadKeySet::InsertIntoTable(QByteArrayView key)
{
    return InsertIntoTable(key, HashOf(key));
}

bool TLoadKeySet::InsertIntoTable(QByteArrayView key, std::uint64_t hash)
{
    // At most half the slots taken: probe paths stay short and one is
    // always empty.
    if ((m_taken + 1) * 2 > m_slots.size())
        Grow();
    bool found = false;
    const std::size_t index = FindBytes(key, hash, found);
    if (found)
        return false;
    Take(index, hash);
    Append(key);
    return true;
}

bool TLoadKeySet::InsertIntegerIntoTable(std::int64_t key, std::uint64_t hash)
{
    if (!m_integers) {
        // The integer's key as the bytes the other keys are.
        return Insert(TIntegerKey(key).View());
    }
    if ((m_taken + 1) * 2 > m_slots.size())
        Grow();
    bool found = false;
    const std::size_t index = FindInteger(key, hash, found);
    if (found)
        return false;
    Take(index, hash);
    m_numbers.push_back(key);
    ++m_size;
    return true;
}

void TLoadKeySet::EraseInteger(std::int64_t key)
{
    if (!m_integers) {
        Erase(TIntegerKey(key).View());
        return;
    }
    if (m_ascending && m_numbers.empty())
        return;
    if (m_ascending) {
        if (m_numbers.back() == key) {
            m_numbers.pop_back();
            --m_size;
            return;
        }
        BuildTable();
    }
    bool found = false;
    const std::size_t index = FindInteger(key, HashOf(key), found);
    if (found)
        EraseSlot(index);
}

void TLoadKeySet::Erase(QByteArrayView key)
{
    if (m_integers)
        LeaveIntegers();
    if (m_ascending && m_offsets.empty())
        return;
    if (m_ascending) {
        // The key of a refused row is the last one registered: the list
        // stays ascending without it.
        if (Bytes(m_offsets.size() - 1) == key) {
            m_bytes.resize(m_offsets.back());
            m_offsets.pop_back();
            --m_size;
            return;
        }
        BuildTable();
    }
    bool found = false;
    const std::size_t index = FindBytes(key, HashOf(key), found);
    if (found)
        EraseSlot(index);
}

void TLoadKeySet::EraseSlot(std::size_t index)
{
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
        std::size_t i = m_hashes[(slot & EntryMask) - 1] & mask;
        while (m_slots[i] != 0)
            i = (i + 1) & mask;
        m_slots[i] = slot;
        ++m_taken;
    }
}
