/*
 * Checks that TNameValueList keeps entries in the order their names were first set, replaces a
 * value where its entry already stands, and compares names case-sensitively. It also checks how
 * BoolValue reads flag texts. Both tests work only through the list's public calls, and Clear
 * returns the list to a state where names can be added again.
 */
#include "app/NameValueList.h"

#include <gtest/gtest.h>

namespace {

TEST(NameValueListTest, KeepsOrderAndReplacesInPlace)
{
    TNameValueList list;
    list.SetValue(QStringLiteral("B"), QStringLiteral("2"));
    list.SetValue(QStringLiteral("A"), QStringLiteral("1"));
    // B already holds index 0, so the new value replaces it there and B does not move to the end:
    // ToLines gives "B=two" first.
    list.SetValue(QStringLiteral("B"), QStringLiteral("two"));
    list.SetValue(QStringLiteral("b"), QStringLiteral("lower")); // another quoted column, not B
    // An empty QString still makes an entry, which prints as "C=" and counts for Contains.
    list.SetValue(QStringLiteral("C"), QString());

    EXPECT_EQ(list.ToLines(), QStringList({"B=two", "A=1", "b=lower", "C="}));
    EXPECT_EQ(list.Names(), QStringList({"B", "A", "b", "C"}));
    EXPECT_EQ(list.IndexOfName(QStringLiteral("b")), 2);
    EXPECT_EQ(list.IndexOfName(QStringLiteral("D")), -1);
    EXPECT_TRUE(list.Contains(QStringLiteral("C")));
    EXPECT_EQ(list.Value(QStringLiteral("missing")), QString());
    EXPECT_EQ(list.Name(1), QStringLiteral("A"));
    EXPECT_EQ(list.ValueAt(0), QStringLiteral("two"));

    list.Clear();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_FALSE(list.Contains(QStringLiteral("B")));
    list.SetValue(QStringLiteral("A"), QStringLiteral("again"));
    EXPECT_EQ(list.ToLines(), QStringList({"A=again"}));
}

TEST(NameValueListTest, BoolValueReadsFlagTexts)
{
    // The cases show which texts count as true: "-1", "1" and "true" in any case, with surrounding
    // blanks trimmed (" true " gives true). Every other text gives false, including "yes" and the
    // empty text.
    const struct
    {
        const char *text;
        bool expected;
    } cases[] = {{"-1", true}, {"1", true},     {"TRUE", true}, {" true ", true}, {"0", false},
                 {"false", false}, {"False", false}, {"yes", false}, {"", false}};
    for (const auto &c : cases) {
        TNameValueList list;
        list.SetValue(QStringLiteral("F"), QString::fromUtf8(c.text));
        EXPECT_EQ(list.BoolValue(QStringLiteral("F")), c.expected) << c.text;
    }
    // A name that was never set reads as false and raises nothing.
    EXPECT_FALSE(TNameValueList().BoolValue(QStringLiteral("absent")));
}

} // namespace
