// The keys a dry run has seen within a load: each key once, through the
// table's growth, keys that differ only in length or in one byte, and keys
// taken back when their row was refused after all.
#include "engine/LoadKeySet.h"

#include "engine/ByteBuffer.h"

#include <algorithm>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

// The size is passed explicitly, so embedded NUL bytes stay part of the key. The view borrows the
// string's buffer; the temporaries passed in the tests live until the end of each full expression.
QByteArrayView View(const std::string &key)
{
    return QByteArrayView(key.data(), static_cast<qsizetype>(key.size()));
}

TEST(LoadKeySetTest, EachKeyIsNewOnceThroughGrowth)
{
    TLoadKeySet keys;
    constexpr int Count = 100000;
    for (int i = 0; i < Count; ++i)
        ASSERT_TRUE(keys.Insert(View(std::to_string(i) + '\x1F'))) << i;
    EXPECT_EQ(keys.Size(), static_cast<std::size_t>(Count));
    // Every seventh key is inserted again, and each must be reported as already present.
    for (int i = 0; i < Count; i += 7)
        EXPECT_FALSE(keys.Insert(View(std::to_string(i) + '\x1F'))) << i;
    // Prefixes, extensions and the empty key are other keys.
    EXPECT_TRUE(keys.Insert(View("1")));
    // "1" is a prefix of the stored key "1\x1F", and "1\x1F\x1F" extends it by one byte; both
    // count as new keys.
    EXPECT_TRUE(keys.Insert(View(std::string("1\x1F\x1F"))));
    // The empty view is a key of its own: the first insert reports it new, the second reports it
    // present.
    EXPECT_TRUE(keys.Insert(QByteArrayView()));
    EXPECT_FALSE(keys.Insert(QByteArrayView()));
    // Bytes beyond ASCII and NUL bytes count.
    EXPECT_TRUE(keys.Insert(View(std::string("a\0b", 3))));
    // The two keys differ only after a NUL byte, so a comparison that stopped at NUL would treat
    // them as the same key.
    EXPECT_TRUE(keys.Insert(View(std::string("a\0c", 3))));
    EXPECT_TRUE(keys.Insert(View("\xC3\xA9")));
    EXPECT_FALSE(keys.Insert(View("\xC3\xA9")));
}

TEST(LoadKeySetTest, AKeyTakenBackIsNewAgainAndOthersStay)
{
    TLoadKeySet keys;
    for (int i = 0; i < 5000; ++i)
        ASSERT_TRUE(keys.Insert(View("k" + std::to_string(i))));
    for (int i = 0; i < 5000; i += 2)
        keys.Erase(View("k" + std::to_string(i)));
    // Erasing a key that was never inserted must leave Size unchanged.
    keys.Erase(View("never there"));
    EXPECT_EQ(keys.Size(), 2500u);
    for (int i = 0; i < 5000; ++i)
        EXPECT_EQ(keys.Insert(View("k" + std::to_string(i))), i % 2 == 0) << i;
    // Erasing and inserting over and over reuses the freed slots.
    for (int round = 0; round < 100000; ++round) {
        keys.Erase(View("k1"));
        ASSERT_TRUE(keys.Insert(View("k1")));
    }
    // After all the rounds, k1 is counted once and the size is back to 5000.
    EXPECT_EQ(keys.Size(), 5000u);
    // After Clear the set must accept a key that it held before.
    keys.Clear();
    EXPECT_EQ(keys.Size(), 0u);
    EXPECT_TRUE(keys.Insert(View("k1")));
}

// A key as the dry run writes it: each part followed by the separator.
std::string Key(std::initializer_list<std::string> parts)
{
    // For example, Key({"1", "2"}) gives "1\x1F2\x1F", Key({""}) gives a lone separator, and an
    // empty list gives the empty string.
    std::string key;
    for (const std::string &part : parts)
        key += part + '\x1F';
    return key;
}

// Key(-5) gives "-5\x1F": the integer's decimal text as one part.
std::string Key(long long number)
{
    return Key({std::to_string(number)});
}

// One step against a key set: register the key, or take it back; given
// as its bytes, or as the integer or the text whose key those bytes are.
struct TStep
{
    // Key always holds the expected bytes, and the plain reference set uses them even when the
    // step goes in as an integer or a text. If both AsInteger and AsText were set,
    // ExpectSameAnswers would use the integer.
    bool Erase = false;
    std::string Key;
    bool AsInteger = false;
    long long Integer = 0;
    bool AsText = false;
    QString Text{};
};

// One part in the same shape as Key, built from AppendUtf8's bytes. InsertText's answers are
// therefore checked against a byte key assumed to be equal.
std::string Utf8Key(const QString &text)
{
    std::string bytes;
    TLoadKeySet::AppendUtf8(text, bytes);
    return bytes + '\x1F';
}

TStep TextStep(const QString &text)
{
    TStep step;
    step.Key = Utf8Key(text);
    step.AsText = true;
    step.Text = text;
    return step;
}

std::vector<TStep> TextInserts(const QStringList &texts)
{
    std::vector<TStep> steps;
    for (const QString &text : texts)
        steps.push_back(TextStep(text));
    return steps;
}

// Aggregate order is Erase, Key, AsInteger, Integer, so the expected bytes always match the
// integer given.
TStep IntegerStep(long long number, bool erase = false)
{
    return {erase, Key(number), true, number};
}

// Both ends are inclusive and the direction follows the sign of step. For example, (20000, -6, -7)
// yields 20000, 19993, and so on, with -6 last, because 20000 - 7 × 2858 = -6.
std::vector<TStep> IntegerInserts(long long from, long long to, long long step)
{
    std::vector<TStep> steps;
    for (long long i = from; step > 0 ? i <= to : i >= to; i += step)
        steps.push_back(IntegerStep(i));
    return steps;
}

// first is taken by value, so the result is a new sequence and neither argument is changed.
std::vector<TStep> Then(std::vector<TStep> first, const std::vector<TStep> &second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Plain insert steps of raw bytes, with no integer or text form.
std::vector<TStep> Inserts(const std::vector<std::string> &keys)
{
    std::vector<TStep> steps;
    for (const std::string &key : keys)
        steps.push_back({false, key});
    return steps;
}

// The same numbers IntegerInserts walks, as byte keys only.
std::vector<std::string> Numbers(long long from, long long to, long long step)
{
    std::vector<std::string> keys;
    for (long long i = from; step > 0 ? i <= to : i >= to; i += step)
        keys.push_back(Key(i));
    return keys;
}

// Runs the steps through the set and through a plain set of byte strings:
// every Insert must answer alike, and so must Size after every step.
void ExpectSameAnswers(const std::vector<TStep> &steps, const std::string &name)
{
    // The reference is a hash set of the exact bytes, so it defines the expected answer of every
    // step.
    TLoadKeySet keys;
    std::unordered_set<std::string> reference;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const TStep &step = steps[i];
        // An integer erase is mirrored by erasing Key(n)'s bytes from the reference, so
        // EraseInteger must remove the same key that Insert would see for those bytes.
        if (step.Erase) {
            if (step.AsInteger)
                keys.EraseInteger(step.Integer);
            else
                keys.Erase(View(step.Key));
            reference.erase(step.Key);
        } else {
            // The integer form takes precedence, then the text form; anything else goes in as
            // bytes.
            const bool inserted = step.AsInteger ? keys.InsertInteger(step.Integer)
                                  : step.AsText  ? keys.InsertText(step.Text)
                                                 : keys.Insert(View(step.Key));
            // A failed ASSERT returns from this helper only, ending this case; the calling loop
            // still runs the next case.
            ASSERT_EQ(inserted, reference.insert(step.Key).second) << name << ", step " << i;
        }
        // Size is checked after every step, erases included, so an erase that miscounts is caught
        // at the step where it happens.
        ASSERT_EQ(keys.Size(), reference.size()) << name << ", step " << i;
    }
}

std::vector<std::string> Joined(std::vector<std::string> first, const std::vector<std::string> &second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

TEST(LoadKeySetTest, KeysInAnyOrderAreFoundAsByAPlainSet)
{
    // Each case is a step sequence replayed on a fresh set. The cases cover orders such as
    // ascending, descending and repeated keys, numeric-looking texts, multi-part keys, erases, and
    // the integer, text and byte entry points mixed for equal keys.
    const struct
    {
        const char *Name;
        std::vector<TStep> Steps;
    } cases[] = {
        {"increasing", Inserts(Numbers(1, 20000, 1))},
        {"increasing, then an early key again",
         Inserts(Joined(Numbers(1, 20000, 1), {Key(5), Key(20001), Key(5), Key(20001), Key(1)}))},
        {"decreasing", Inserts(Joined(Numbers(20000, 1, -1), {Key(20000), Key(1), Key(0)}))},
        {"equal neighbours", Inserts({Key(1), Key(2), Key(2), Key(3), Key(3), Key(3), Key(4), Key(1)})},
        {"numbers ascending by value, not by bytes", Inserts({Key(9), Key(10), Key(99), Key(100), Key(10), Key(9)})},
        {"negative numbers", Inserts({Key(-100), Key(-10), Key(-9), Key(-1), Key(0), Key(1), Key(-9), Key(0), Key(-100)})},
        {"text that only looks like numbers",
         Inserts({Key(9), Key({"09"}), Key({"9.0"}), Key({"+9"}), Key({"-0"}), Key({"0"}), Key(9), Key({"09"}),
                  Key({"-0"}), Key({"9.0"}), Key({"-"}), Key({"-"}), Key({"+9"})})},
        {"numbers after text", Inserts({Key({"abc"}), Key(1), Key({"abc"}), Key(1)})},
        {"texts ascending", Inserts({Key({"a"}), Key({"ab"}), Key({"b"}), Key({"b"}), Key({"name 9"}), Key({"name 10"}),
                                     Key({"name 9"}), Key({"\xC3\xA9"}), Key({"\xC3\xA9"})})},
        {"numbered texts ascending, then one again",
         Inserts({Key({"name 8"}), Key({"name 9"}), Key({"name 10"}), Key({"name 11"}), Key({"name 99"}), Key({"name 100"}),
                  Key({"name 100"}), Key({"name 101"}), Key({"name 9"}), Key({"name 102"})})},
        {"numbered texts with leading zeros",
         Inserts({Key({"a1"}), Key({"a01"}), Key({"a001"}), Key({"a2"}), Key({"a01"}), Key({"a1"}), Key({"a0"}), Key({"a00"}),
                  Key({"a"}), Key({"a0"}), Key({"a001"})})},
        {"digit runs of different lengths",
         Inserts({Key({"x9y"}), Key({"x10y"}), Key({"x10z"}), Key({"x9z"}), Key({"x9y"}), Key({"x10"}), Key({"x10y"}),
                  Key({"x100"}), Key({"x99y"})})},
        {"several digit runs", Inserts({Key({"v1.2.9"}), Key({"v1.2.10"}), Key({"v1.10.1"}), Key({"v2.0.0"}), Key({"v1.10.1"}),
                                        Key({"v1.2.10"}), Key({"v10"}), Key({"v9.99.99"})})},
        {"numbered texts as the second part",
         Inserts({Key({"1", "b9"}), Key({"1", "b10"}), Key({"2", "b1"}), Key({"2", "b10"}), Key({"1", "b10"}),
                  Key({"2", "b9"}), Key({"2", "b9"})})},
        {"compound keys", Inserts({Key({"1", "1"}), Key({"1", "2"}), Key({"2", "1"}), Key({"1", "2"}), Key({"2", "1"}),
                                   Key({"2", "10"}), Key({"2"}), Key({"2"})})},
        {"parts against fewer parts", Inserts({Key({"1"}), Key({"1", "1"}), Key({"1"}), Key({"1", "1"})})},
        {"empty keys and parts",
         Inserts({"", "", Key({""}), Key({""}), Key({"", ""}), Key({"", ""}), std::string("a\0b", 3), std::string("a\0b", 3)})},
        {"bytes without a separator", Inserts({"1", "2", "10", "1\x1F", "1", "10"})},
        {"a refused row's key taken back while ascending",
         {{false, Key(1)}, {false, Key(2)}, {false, Key(3)}, {true, Key(3)}, {false, Key(3)}, {false, Key(3)}, {true, Key(3)},
          {true, Key(2)}, {false, Key(2)}, {false, Key(3)}, {false, Key(1)}}},
        {"an earlier key taken back",
         {{false, Key(1)}, {false, Key(2)}, {false, Key(3)}, {true, Key(1)}, {false, Key(4)}, {false, Key(1)}, {false, Key(1)},
          {false, Key(4)}}},
        {"a key never there taken back",
         {{true, Key(1)}, {false, Key(1)}, {true, Key(7)}, {false, Key(2)}, {false, Key(1)}, {false, Key(7)}}},
        {"integers increasing, then again", Then(IntegerInserts(-5, 20000, 1), IntegerInserts(20000, -6, -7))},
        {"integers decreasing", Then(IntegerInserts(20000, 1, -3), IntegerInserts(1, 20001, 1))},
        {"integers at the ends of their range",
         {IntegerStep(std::numeric_limits<long long>::min()), IntegerStep(-1), IntegerStep(0),
          IntegerStep(std::numeric_limits<long long>::max()), IntegerStep(std::numeric_limits<long long>::min()),
          IntegerStep(std::numeric_limits<long long>::max()), {false, Key(std::numeric_limits<long long>::max())},
          {false, Key(std::numeric_limits<long long>::min())}}},
        {"integers, then the same keys as bytes while ascending",
         Then(IntegerInserts(1, 3000, 1), Inserts({Key(3000), Key(1), Key(3001), Key({"text"}), Key(3001)}))},
        {"integers, then the same keys as bytes after some were taken back",
         Then(Then(IntegerInserts(1, 3000, 1), IntegerInserts(3000, 1, -1)),
              Then({IntegerStep(5, true), IntegerStep(2999, true), IntegerStep(7, true), IntegerStep(7)},
                   Inserts({Key(5), Key(5), Key(2999), Key(7), Key(6), Key({"5"})})))},
        {"integers after bytes", Then(Inserts({Key({"abc"}), Key(2)}), Then(IntegerInserts(1, 3, 1), IntegerInserts(5, 1, -1)))},
        {"texts ascending, then again", TextInserts({"name 8", "name 9", "name 10", "name 10", "name 11", "name 9", "name 12",
                                                     "name 12", "", ""})},
        {"texts beyond ASCII", TextInserts({QString::fromUtf8("\xC3\xA9 1"), QString::fromUtf8("\xC3\xA9 2"),
                                            QString::fromUtf8("e\xCC\x81 1"), QString::fromUtf8("\xF0\x9F\x98\x80"),
                                            QString::fromUtf8("\xC3\xA9 1"), QString::fromUtf8("\xF0\x9F\x98\x80"),
                                            QString(QChar(0xD800)), QString(QChar(0xD800)), QString(QChar(0xDC00))})},
        {"texts and the same keys as bytes and integers",
         Then(Then(TextInserts({"1", "2", "a"}), Inserts({Key(2), Key({"a"}), Key({"b"})})),
              Then(TextInserts({"b", "c", "1"}), {IntegerStep(1), IntegerStep(3), TextStep("3")}))},
        {"texts after integers", Then(IntegerInserts(1, 500, 1), TextInserts({"500", "501", "x", "1", "501"}))},
        {"integers taken back",
         {IntegerStep(1), IntegerStep(2), IntegerStep(2, true), IntegerStep(2), IntegerStep(3), IntegerStep(1, true),
          IntegerStep(9, true), IntegerStep(1), IntegerStep(1), IntegerStep(3), {true, Key(3)}, IntegerStep(3)}},
    };
    // Each case gets its own TLoadKeySet, so one case's keys cannot affect another's answers.
    for (const auto &testCase : cases)
        ExpectSameAnswers(testCase.Steps, testCase.Name);
}

TEST(LoadKeySetTest, MostlyAscendingKeysWithStragglersAreFoundAsByAPlainSet)
{
    // Ascending keys with now and then an earlier or a repeated one, an
    // erase of the last key, a text key: the set leaves its ascending list
    // at some point and must answer alike before and after.
    std::mt19937 random(20261213);
    // Twenty runs of 5000 steps, each with a different ascending stretch at its start.
    for (int run = 0; run < 20; ++run) {
        std::vector<TStep> steps;
        long long next = -50;
        // The first 0 to 2999 steps are forced to ascend before any straggler can appear.
        const int ascendingFor = static_cast<int>(random() % 3000);
        for (int i = 0; i < 5000; ++i) {
            // The roll is 0 to 99: under 90 the next ascending key, 90 to 93 a key up to 200 back,
            // 94 to 96 an erase of the latest key, and 97 or more one of 100 text keys.
            const unsigned dice = random() % 100;
            // The earlier-key branch draws from next-1 down to next-200. Early in a run those can
            // lie below the first key, -50, and so be new.
            if (i < ascendingFor || dice < 90)
                steps.push_back({false, Key(next++)});
            else if (dice < 94)
                steps.push_back({false, Key(next - 1 - static_cast<long long>(random() % 200))});
            else if (dice < 97)
                steps.push_back({true, Key(next - 1)});
            else
                steps.push_back({false, Key({"k" + std::to_string(random() % 100)})});
        }
        ExpectSameAnswers(steps, "run " + std::to_string(run));
        // The same keys given as integers where they are, as a key column
        // of whole numbers has them until a text or a fraction comes.
        for (TStep &step : steps) {
            // Drops the trailing separator to get the single part back.
            const std::string digits = step.Key.substr(0, step.Key.size() - 1);
            // Only the parts made of digits and '-' came from Key(long long), so only those turn
            // into integer steps; the Erase flag is kept.
            if (!digits.empty() && digits.find_first_not_of("-0123456789") == std::string::npos)
                step = IntegerStep(std::stoll(digits), step.Erase);
        }
        ExpectSameAnswers(steps, "run " + std::to_string(run) + " with integers");
        // And the texts as texts.
        for (TStep &step : steps) {
            // What is left unconverted is the "k" text keys. Every erase step was numeric and is
            // already an integer step, so these are all inserts. Utf8Key rebuilds the same bytes
            // because they are ASCII.
            if (!step.Erase && !step.AsInteger)
                step = TextStep(QString::fromStdString(step.Key.substr(0, step.Key.size() - 1)));
        }
        ExpectSameAnswers(steps, "run " + std::to_string(run) + " with integers and texts");
    }
}

TEST(LoadKeySetTest, TextKeysAreTheirUtf8Bytes)
{
    // AppendUtf8 must append exactly the UTF-8 bytes of the text, adding no separator; the empty
    // text adds nothing.
    for (const char *utf8 : {"", "plain", "\xC3\xA9t\xC3\xA9", "\xE2\x82\xAC 5", "\xF0\x9F\x98\x80 smile"}) {
        std::string bytes;
        TLoadKeySet::AppendUtf8(QString::fromUtf8(utf8), bytes);
        EXPECT_EQ(bytes, utf8);
    }
    // A lone surrogate keeps its own three bytes: two of them are two keys.
    std::string high;
    std::string low;
    TLoadKeySet::AppendUtf8(QString(QChar(0xD800)), high);
    TLoadKeySet::AppendUtf8(QString(QChar(0xDC00)), low);
    EXPECT_EQ(high, "\xED\xA0\x80");
    EXPECT_EQ(low, "\xED\xB0\x80");
}

// ASCII is narrowed several characters at a time: a character beyond it
// at any place in or after such a block, or just at its edge (0x7F, 0x80,
// 0xFF, 0x100), must still be written as UTF-8, after what a buffer holds.
TEST(LoadKeySetTest, TextKeysAreTheirUtf8BytesWhereverTheFirstNonAsciiCharacterIs)
{
    // The characters sit at and around the ASCII boundary, plus one beyond the Basic Multilingual
    // Plane, which takes two UTF-16 units.
    const QStringList characters{QString(QChar(0x7F)), QString(QChar(0x80)), QString(QChar(0xFF)), QString(QChar(0x100)),
                                 QString(QChar(0x20AC)), QString::fromUtf8("\xF0\x9F\x98\x80")};
    for (const QString &character : characters) {
        for (int place = 0; place <= 20; ++place) {
            // For each place from 0 to 20, the character sits after that many 'a's and before 20 -
            // place 'b's, so every offset is tried.
            const QString text = QString(place, QLatin1Char('a')) + character + QString(20 - place, QLatin1Char('b'));
            const QByteArray expected = text.toUtf8();
            std::string bytes;
            TLoadKeySet::AppendUtf8(text, bytes);
            EXPECT_EQ(QByteArray::fromStdString(bytes), expected) << place << " " << character.toStdString();
            // The TByteBuffer overload must append after the three bytes already in the buffer,
            // not overwrite them.
            TByteBuffer buffer;
            buffer.append("key", 3);
            TLoadKeySet::AppendUtf8(text, buffer);
            EXPECT_EQ(QByteArray(buffer.data(), static_cast<qsizetype>(buffer.size())), "key" + expected) << place;
        }
    }
}

// Checks over every pair and triple of the listed keys that KeyLess is irreflexive, asymmetric and
// transitive, and that it leaves no two distinct byte strings unordered.
TEST(LoadKeySetTest, KeyOrderIsStrictTotalAndEqualOnlyForEqualBytes)
{
    const std::vector<std::string> keys = {"", Key({""}), Key(0), Key(-1), Key(1), Key(9), Key(10), Key(-9), Key(-10),
                                           Key({"-0"}), Key({"00"}), Key({"09"}), Key({"-"}), Key({"1.5"}), Key({"a"}),
                                           Key({"ab"}), Key({"1", "2"}), Key({"1", "10"}), Key({"1", "a"}), Key({"1"}) + "x",
                                           "1", "10", std::string("\0", 1), "\xFF", Key({"\xC3\xA9"}), Key({"a9"}),
                                           Key({"a10"}), Key({"a010"}), Key({"a0010"}), Key({"a9b"}), Key({"a10b"}),
                                           Key({"a1"}), Key({"a01"}), Key({"a0"}), Key({"a00"}), Key({" 1"}), Key({"9a"}),
                                           Key({"10a"}), Key({"-9a"}), Key({"1", "b9"}), Key({"1", "b10"}), "a9", "a10"};
    for (const std::string &a : keys) {
        for (const std::string &b : keys) {
            const bool less = TLoadKeySet::KeyLess(View(a), View(b));
            const bool greater = TLoadKeySet::KeyLess(View(b), View(a));
            // Neither-less means equal bytes: Key({"09"}) and Key(9), for example, must still be
            // ordered one way.
            EXPECT_EQ(!less && !greater, a == b) << a << " / " << b;
            EXPECT_FALSE(less && greater) << a << " / " << b;
            for (const std::string &c : keys) {
                if (less && TLoadKeySet::KeyLess(View(b), View(c))) {
                    EXPECT_TRUE(TLoadKeySet::KeyLess(View(a), View(c))) << a << " / " << b << " / " << c;
                }
            }
        }
    }
    // Numbers by value, negatives included; digit runs in texts too.
    EXPECT_TRUE(TLoadKeySet::KeyLess(View(Key(9)), View(Key(10))));
    EXPECT_TRUE(TLoadKeySet::KeyLess(View(Key(-10)), View(Key(-9))));
    EXPECT_TRUE(TLoadKeySet::KeyLess(View(Key({"1", "9"})), View(Key({"1", "10"}))));
    EXPECT_TRUE(TLoadKeySet::KeyLess(View(Key({"name 9"})), View(Key({"name 10"}))));
    // Equal numbers are ordered by leading zeros, fewer first, so "name 10" comes before "name
    // 010".
    EXPECT_TRUE(TLoadKeySet::KeyLess(View(Key({"name 10"})), View(Key({"name 010"}))));
}

// The order of keys read plainly: parts one after the other, fewer parts
// first; integer parts before other parts and by value; other parts as
// sequences of single bytes and digit runs, where two runs compare by
// their number and then by their count of leading zeros, and anything
// else by its first byte.
std::vector<std::string> Parts(const std::string &key)
{
    // Starts with one empty part, so a trailing separator ends with an empty part: "1\x1F" gives
    // {"1", ""} and "" gives {""}.
    std::vector<std::string> parts(1);
    for (const char c : key) {
        if (c == '\x1F')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

// An optional '-', then digits without a leading zero; "0" only unsigned. "-0", "00", "09", "-"
// and "" are therefore not integers.
bool IsCanonicalInteger(const std::string &part)
{
    const std::size_t sign = !part.empty() && part[0] == '-' ? 1 : 0;
    const std::string digits = part.substr(sign);
    return !digits.empty() && digits.find_first_not_of("0123456789") == std::string::npos
        && (digits == "0" ? sign == 0 : digits[0] != '0');
}

// Digits that follow a digit join the current run; every other byte is its own token. For example,
// "v1.2.10" gives v, 1, ., 2, ., 10.
std::vector<std::string> Tokens(const std::string &part)
{
    std::vector<std::string> tokens;
    for (std::size_t i = 0; i < part.size(); ++i) {
        const bool digit = part[i] >= '0' && part[i] <= '9';
        if (digit && !tokens.empty() && tokens.back()[0] >= '0' && tokens.back()[0] <= '9' && i > 0 && part[i - 1] >= '0'
            && part[i - 1] <= '9')
            tokens.back() += part[i];
        else
            tokens.emplace_back(1, part[i]);
    }
    return tokens;
}

int Sign(long long value)
{
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

// A run against a non-run compares first bytes, which then always differ. Two runs compare their
// numbers without leading zeros: a shorter number is smaller, equal lengths compare digit by
// digit, and ties go to fewer zeros. For example, "9" beats "10" by length, and "010" follows
// "10". An all-zero run such as "00" has an empty number, so "0" comes before "00" by zero count.
int CompareTokens(const std::string &left, const std::string &right)
{
    const auto isRun = [](const std::string &token) { return token[0] >= '0' && token[0] <= '9'; };
    if (!isRun(left) || !isRun(right))
        return Sign(static_cast<unsigned char>(left[0]) - static_cast<unsigned char>(right[0]));
    const std::size_t leftZeros = std::min(left.find_first_not_of('0'), left.size());
    const std::size_t rightZeros = std::min(right.find_first_not_of('0'), right.size());
    const std::string leftNumber = left.substr(leftZeros);
    const std::string rightNumber = right.substr(rightZeros);
    if (leftNumber.size() != rightNumber.size())
        return leftNumber.size() < rightNumber.size() ? -1 : 1;
    if (leftNumber != rightNumber)
        return leftNumber < rightNumber ? -1 : 1;
    return Sign(static_cast<long long>(leftZeros) - static_cast<long long>(rightZeros));
}

// Integer parts come before all others and compare by value. Other parts compare token by token,
// and the one with fewer tokens goes first when the shared tokens tie. Equal tokens mean equal
// bytes, so 0 is returned only for identical parts.
int ComparePlainly(const std::string &left, const std::string &right)
{
    const bool leftInteger = IsCanonicalInteger(left);
    if (leftInteger != IsCanonicalInteger(right))
        return leftInteger ? -1 : 1;
    if (leftInteger)
        return Sign(std::stoll(left) < std::stoll(right) ? -1 : (std::stoll(left) > std::stoll(right) ? 1 : 0));
    const std::vector<std::string> leftTokens = Tokens(left);
    const std::vector<std::string> rightTokens = Tokens(right);
    for (std::size_t i = 0; i < std::min(leftTokens.size(), rightTokens.size()); ++i) {
        if (const int order = CompareTokens(leftTokens[i], rightTokens[i]))
            return order;
    }
    return Sign(static_cast<long long>(leftTokens.size()) - static_cast<long long>(rightTokens.size()));
}

// Compares the shared parts in order; if they all tie, the key with fewer parts is less. For
// example, "1" is less than "1\x1F", because {"1"} has fewer parts than {"1", ""}.
bool PlainlyLess(const std::string &left, const std::string &right)
{
    const std::vector<std::string> leftParts = Parts(left);
    const std::vector<std::string> rightParts = Parts(right);
    for (std::size_t i = 0; i < std::min(leftParts.size(), rightParts.size()); ++i) {
        if (const int order = ComparePlainly(leftParts[i], rightParts[i]))
            return order < 0;
    }
    return leftParts.size() < rightParts.size();
}

TEST(LoadKeySetTest, KeyOrderIsThePlainlyReadOrderOnRandomKeys)
{
    // Short keys of few different bytes: many share starts, digit runs,
    // leading zeros, signs and parts.
    const std::string alphabet = std::string("0019a- \xC3", 9) + '\x1F';
    std::mt19937 random(4711);
    std::vector<std::string> keys;
    for (int i = 0; i < 3000; ++i) {
        std::string key;
        const std::size_t length = random() % 9;
        for (std::size_t c = 0; c < length; ++c)
            key += alphabet[random() % alphabet.size()];
        keys.push_back(key);
    }
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        // Each key is compared with its neighbour and with a second key at an index spread across
        // the whole list. PrintToString shows non-printable bytes if a mismatch stops the test.
        for (const std::string *other : {&keys[i + 1], &keys[(i * 7919) % keys.size()]}) {
            ASSERT_EQ(TLoadKeySet::KeyLess(View(keys[i]), View(*other)), PlainlyLess(keys[i], *other))
                << testing::PrintToString(keys[i]) << " / " << testing::PrintToString(*other);
        }
    }
}

// Keys inserted in ascending KeyLess order must leave the set without hashes until the first key
// arrives out of order.
TEST(LoadKeySetTest, KeysThatKeepAscendingAreNotHashed)
{
    const struct
    {
        const char *Name;
        std::vector<std::string> Keys;
    } cases[] = {
        {"numbers", Numbers(-1000, 1000, 1)},
        {"numbered texts", [] {
             std::vector<std::string> keys;
             for (int i = 0; i < 20000; ++i)
                 keys.push_back(Key({"name " + std::to_string(i)}));
             return keys;
         }()},
        {"zero-padded texts", [] {
             std::vector<std::string> keys;
             for (int i = 0; i < 2000; ++i) {
                 const std::string number = std::to_string(i);
                 // Zero-padded to six digits, for example "item-000042".
                 keys.push_back(Key({"item-" + std::string(6 - number.size(), '0') + number}));
             }
             return keys;
         }()},
        {"a number and a numbered text", [] {
             std::vector<std::string> keys;
             for (int i = 0; i < 30; ++i) {
                 for (int j = 0; j < 30; ++j)
                     keys.push_back(Key({std::to_string(i), "b" + std::to_string(j)}));
             }
             return keys;
         }()},
    };
    for (const auto &testCase : cases) {
        TLoadKeySet keys;
        for (const std::string &key : testCase.Keys)
            ASSERT_TRUE(keys.Insert(View(key))) << testCase.Name << ", " << key;
        EXPECT_FALSE(keys.UsesHashes()) << testCase.Name;
        EXPECT_EQ(keys.Size(), testCase.Keys.size()) << testCase.Name;
        // The first key out of order turns to the table, which knows them all.
        EXPECT_FALSE(keys.Insert(View(testCase.Keys.front()))) << testCase.Name;
        EXPECT_TRUE(keys.UsesHashes()) << testCase.Name;
        for (const std::string &key : testCase.Keys)
            ASSERT_FALSE(keys.Insert(View(key), TLoadKeySet::HashOf(View(key)))) << testCase.Name << ", " << key;
        EXPECT_TRUE(keys.Insert(View(Key({"never seen"})))) << testCase.Name;
    }
}

} // namespace
