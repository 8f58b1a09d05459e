// The keys a dry run has seen within a load: each key once, through the
// table's growth, keys that differ only in length or in one byte, and keys
// taken back when their row was refused after all.
#include "engine/LoadKeySet.h"

#include <gtest/gtest.h>
#include <string>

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

} // namespace
