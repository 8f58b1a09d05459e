/*
 * Unit tests for the StringUtil helpers: cutting text around markers, splitting on a separator,
 * unquoting identifiers, counting matches, hex output and trimming trailing characters. Each test
 * feeds small literals and checks exact results, including missing markers, empty input and counts
 * larger than the text.
 */
#include "app/StringUtil.h"

#include <gtest/gtest.h>

using namespace StringUtil;

TEST(StringUtil, SubStrBeforeAfterBetween)
{
    // SubStrBefore and SubStrAfter split at the marker and drop it. When the marker is absent,
    // both answer empty rather than the whole text.
    EXPECT_EQ(SubStrBefore("TableToTable", "To"), "Table");
    EXPECT_EQ(SubStrAfter("TableToTable", "To"), "Table");
    EXPECT_EQ(SubStrBefore("Table", "Set"), "");
    EXPECT_EQ(SubStrAfter("Table", "Set"), "");
    // Only the first occurrence counts.
    EXPECT_EQ(SubStrBefore("a=b=c", "="), "a");
    EXPECT_EQ(SubStrAfter("a=b=c", "="), "b=c");
    // Case-sensitive.
    EXPECT_EQ(SubStrAfter("TableToTable", "to"), "");
    // SubStrBetween needs both markers; with only the opening one it answers empty.
    EXPECT_EQ(SubStrBetween("select [x] from", "[", "]"), "x");
    EXPECT_EQ(SubStrBetween("no markers", "[", "]"), "");
    EXPECT_EQ(SubStrBetween("[open only", "[", "]"), "");
}

// Per the cases, whitespace around the whole text is trimmed but not around single items, and
// empty items are kept. For example, ",", gives two empty items.
TEST(StringUtil, SplitText)
{
    struct Case {
        QString text;
        QChar separator;
        QStringList items;
    };
    const Case cases[] = {
        {" a,b,,c ", ',', {"a", "b", "", "c"}},
        {"", ',', {""}},
        {"single", ',', {"single"}},
        {"\t x;y \r\n", ';', {"x", "y"}},
        {",", ',', {"", ""}},
        {"a, b", ',', {"a", " b"}},
    };
    for (const Case &c : cases) {
        // The list starts non-empty, so each case also shows that SplitText replaces the contents
        // rather than appending to them.
        QStringList list{"left over"};
        SplitText(c.text, c.separator, list);
        EXPECT_EQ(list, c.items) << c.text.toStdString();
    }
}

// A quote is trimmed from each end where present. Doubled quotes inside become one only when a
// closing quote exists, and text after the closing quote is dropped, as "AB"C giving AB shows.
TEST(StringUtil, DequoteName)
{
    struct Case {
        QString text;
        QString name;
    };
    const Case cases[] = {
        {"\"NAME\"", "NAME"},
        {"\"NAME", "NAME"},
        {"NAME\"", "NAME"},
        {"NAME", "NAME"},
        {"\"\"", ""},
        {"\"", ""},
        {"\"A\"\"B\"", "A\"B"},
        {"\"AB\"C", "AB"},
        // A quoted name whose own text is quoted keeps its quotes.
        {"\"\"\"AB\"\"\"", "\"AB\""},
        // Without a closing quote the doubled quotes stay as they are.
        {"\"A\"\"B", "A\"\"B"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DequoteName(c.text, '"'), c.name) << c.text.toStdString();
    EXPECT_EQ(DequoteName("`T`", '`'), "T");
    EXPECT_EQ(DequoteName("\"T\"", '`'), "\"T\"");
}

// Matches do not overlap: aa occurs 2 times in aaaa, not 3, and once in aaa. The pattern comes
// first, an empty pattern counts 0, and case matters.
TEST(StringUtil, CountOccurrences)
{
    EXPECT_EQ(CountOccurrences("aa", "aaaa"), 2);
    EXPECT_EQ(CountOccurrences("aa", "aaa"), 1);
    EXPECT_EQ(CountOccurrences("ab", "xabyabz"), 2);
    EXPECT_EQ(CountOccurrences("x", ""), 0);
    EXPECT_EQ(CountOccurrences("", "abc"), 0);
    EXPECT_EQ(CountOccurrences("A", "aaa"), 0);
}

TEST(StringUtil, BytesToHexAndTrailingCuts)
{
    EXPECT_EQ(BytesToHex(QByteArray::fromHex("000fab7fff")), "000FAB7FFF");
    EXPECT_EQ(BytesToHex(QByteArray()), "");

    // A count larger than the length gives an empty string. DropTrailingChar removes only one
    // trailing character, so a// becomes a/.
    EXPECT_EQ(DropLastChars("abcdef", 2), "abcd");
    EXPECT_EQ(DropLastChars("abcdef", 0), "abcdef");
    EXPECT_EQ(DropLastChars("ab", 5), "");

    EXPECT_EQ(DropTrailingChar("path/", '/'), "path");
    EXPECT_EQ(DropTrailingChar("a//", '/'), "a/");
    EXPECT_EQ(DropTrailingChar("path", '/'), "path");
    EXPECT_EQ(DropTrailingChar("", '/'), "");
}
