// The keys a dry run has seen within a load: each key once, through the
// table's growth, keys that differ only in length or in one byte, and keys
// taken back when their row was refused after all.
#include "engine/LoadKeySet.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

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
    for (int i = 0; i < Count; i += 7)
        EXPECT_FALSE(keys.Insert(View(std::to_string(i) + '\x1F'))) << i;
    // Prefixes, extensions and the empty key are other keys.
    EXPECT_TRUE(keys.Insert(View("1")));
    EXPECT_TRUE(keys.Insert(View(std::string("1\x1F\x1F"))));
    EXPECT_TRUE(keys.Insert(QByteArrayView()));
    EXPECT_FALSE(keys.Insert(QByteArrayView()));
    // Bytes beyond ASCII and NUL bytes count.
    EXPECT_TRUE(keys.Insert(View(std::string("a\0b", 3))));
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
    keys.Erase(View("never there"));
    EXPECT_EQ(keys.Size(), 2500u);
    for (int i = 0; i < 5000; ++i)
        EXPECT_EQ(keys.Insert(View("k" + std::to_string(i))), i % 2 == 0) << i;
    // Erasing and inserting over and over reuses the freed slots.
    for (int round = 0; round < 100000; ++round) {
        keys.Erase(View("k1"));
        ASSERT_TRUE(keys.Insert(View("k1")));
    }
    EXPECT_EQ(keys.Size(), 5000u);
    keys.Clear();
    EXPECT_EQ(keys.Size(), 0u);
    EXPECT_TRUE(keys.Insert(View("k1")));
}

// A key as the dry run writes it: each part followed by the separator.
std::string Key(std::initializer_list<std::string> parts)
{
    std::string key;
    for (const std::string &part : parts)
        key += part + '\x1F';
    return key;
}

std::string Key(long long number)
{
    return Key({std::to_string(number)});
}

// One step against a key set: register the key, or take it back.
struct TStep
{
    bool Erase = false;
    std::string Key;
};

std::vector<TStep> Inserts(const std::vector<std::string> &keys)
{
    std::vector<TStep> steps;
    for (const std::string &key : keys)
        steps.push_back({false, key});
    return steps;
}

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
    TLoadKeySet keys;
    std::unordered_set<std::string> reference;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const TStep &step = steps[i];
        if (step.Erase) {
            keys.Erase(View(step.Key));
            reference.erase(step.Key);
        } else {
            ASSERT_EQ(keys.Insert(View(step.Key)), reference.insert(step.Key).second) << name << ", step " << i;
        }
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
    };
    for (const auto &testCase : cases)
        ExpectSameAnswers(testCase.Steps, testCase.Name);
}

TEST(LoadKeySetTest, MostlyAscendingKeysWithStragglersAreFoundAsByAPlainSet)
{
    // Ascending keys with now and then an earlier or a repeated one, an
    // erase of the last key, a text key: the set leaves its ascending list
    // at some point and must answer alike before and after.
    std::mt19937 random(20261213);
    for (int run = 0; run < 20; ++run) {
        std::vector<TStep> steps;
        long long next = -50;
        const int ascendingFor = static_cast<int>(random() % 3000);
        for (int i = 0; i < 5000; ++i) {
            const unsigned dice = random() % 100;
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
    }
}

TEST(LoadKeySetTest, KeyOrderIsStrictTotalAndEqualOnlyForEqualBytes)
{
    const std::vector<std::string> keys = {"", Key({""}), Key(0), Key(-1), Key(1), Key(9), Key(10), Key(-9), Key(-10),
                                           Key({"-0"}), Key({"00"}), Key({"09"}), Key({"-"}), Key({"1.5"}), Key({"a"}),
                                           Key({"ab"}), Key({"1", "2"}), Key({"1", "10"}), Key({"1", "a"}), Key({"1"}) + "x",
                                           "1", "10", std::string("\0", 1), "\xFF", Key({"\xC3\xA9"})};
    for (const std::string &a : keys) {
        for (const std::string &b : keys) {
            const bool less = TLoadKeySet::KeyLess(View(a), View(b));
            const bool greater = TLoadKeySet::KeyLess(View(b), View(a));
            EXPECT_EQ(!less && !greater, a == b) << a << " / " << b;
            EXPECT_FALSE(less && greater) << a << " / " << b;
            for (const std::string &c : keys) {
                if (less && TLoadKeySet::KeyLess(View(b), View(c))) {
                    EXPECT_TRUE(TLoadKeySet::KeyLess(View(a), View(c))) << a << " / " << b << " / " << c;
                }
            }
        }
    }
    // Numbers by value, negatives included.
    EXPECT_TRUE(TLoadKeySet::KeyLess(View(Key(9)), View(Key(10))));
    EXPECT_TRUE(TLoadKeySet::KeyLess(View(Key(-10)), View(Key(-9))));
    EXPECT_TRUE(TLoadKeySet::KeyLess(View(Key({"1", "9"})), View(Key({"1", "10"}))));
}

} // namespace
