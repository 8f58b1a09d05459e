#include "app/PatternUtil.h"

#include <gtest/gtest.h>

TEST(PatternUtil, FirstAllAndReplace)
{
    EXPECT_EQ(PatternUtil::FirstMatch("[0-9]+", "ab 12 cd 345"), "12");
    EXPECT_EQ(PatternUtil::FirstMatch("[0-9]+", "none"), "");
    EXPECT_EQ(PatternUtil::AllMatches("[0-9]+", "ab 12 cd 345"), QStringList({"12", "345"}));
    EXPECT_EQ(PatternUtil::ReplaceAll("([a-z])([0-9])", "a1 b2", "\\2\\1"), "1a 2b");
    // Non-ASCII subject text survives the round trip through the engine.
    EXPECT_EQ(PatternUtil::FirstMatch("\\p{L}+", "12 Mär"), "Mär");
}
