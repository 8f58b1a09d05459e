/*
 * Checks two text helpers without a database. The first is the DEFINE parser, which collects
 * name=value pairs from definition lines and substitutes &&name references. The second is the SQL
 * highlighter, whose formats are read back from each line's layout after a rehighlight.
 * Substitution cases always call CollectDefinitions, then ApplyDefinitions, then the static
 * WithoutDefinitionLines, in that order.
 */
#include "formats/QStringPrinter.h"
#include "ui/DefinedValuesParser.h"
#include "wizard/pages/SqlHighlighter.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <gtest/gtest.h>

namespace {

struct TSubstitutionCase
{
    const char *name;
    QString text;
    QString expected;
};

TEST(DefinedValuesParser, SubstitutesDefinedReferences)
{
    // A definition line is emptied but keeps its line break, which is why every expected text with
    // definitions begins with "\n", and two definition lines leave "\n\n".
    const TSubstitutionCase cases[] = {
        {"plain", "DEFINE tab = ORDERS\nselect * from &&tab", "\nselect * from ORDERS"},
        {"names without case", "define TAB=orders\nselect * from &&Tab", "\nselect * from orders"},
        {"several on one line, quotes group blanks", "DEFINE a=1 b = \"x y\"\nselect &&a, '&&b'",
         "\nselect 1, 'x y'"},
        {"a name that begins another is not cut", "DEFINE t=T1 tab=T2\nselect * from &&tab, &&t",
         "\nselect * from T2, T1"},
        {"undefined references stay", "DEFINE a=1\nselect &&b, &&a", "\nselect &&b, 1"},
        {"the last definition wins", "DEFINE a=1\nDEFINE a=2\nselect &&a", "\n\nselect 2"},
        {"DEFINE inside a line is no definition", "select 'UNDEFINED x=1' from t where &&x = 1",
         "select 'UNDEFINED x=1' from t where &&x = 1"},
        {"no definitions: text unchanged", "select a && b from t", "select a && b from t"},
    };
    for (const TSubstitutionCase &c : cases) {
        // A fresh parser for each case keeps definitions from carrying over between cases.
        TDefinedValuesParser parser;
        parser.CollectDefinitions(c.text);
        EXPECT_EQ(TDefinedValuesParser::WithoutDefinitionLines(parser.ApplyDefinitions(c.text)), c.expected) << c.name;
    }
}

TEST(DefinedValuesParser, DefinitionsAreNameValueEntriesInOrder)
{
    TDefinedValuesParser parser;
    // This input mixes extra blanks, leading blanks, CRLF line ends, a quoted value with a blank,
    // and an empty value at the end.
    parser.CollectDefinitions("  DEFINE  x  =  10  y=\"a b\"\r\nselect 1\r\nDEFINE empty=");
    // Entries come in order of appearance, as name=value with blanks trimmed and quotes removed.
    EXPECT_EQ(parser.Definitions(), (QStringList{"x=10", "y=a b", "empty="}));
    // The lookup ignores case, so EMPTY finds empty.
    EXPECT_EQ(parser.Value("EMPTY"), "");
    // A defined empty value is empty but not null, while an unknown name gives a null string, so
    // callers can tell the two apart.
    EXPECT_FALSE(parser.Value("EMPTY").isNull());
    EXPECT_TRUE(parser.Value("missing").isNull());
}

// The format applied at a position of the document's only or given line.
QTextCharFormat FormatAt(QTextDocument &document, int line, int position)
{
    // findBlockByNumber counts lines from zero. If no range covers the position, a default format
    // is returned.
    const QTextBlock block = document.findBlockByNumber(line);
    for (const QTextLayout::FormatRange &range : block.layout()->formats()) {
        if (position >= range.start && position < range.start + range.length)
            return range.format;
    }
    return {};
}

TEST(SqlHighlighter, ColoursKeywordsStringsAndComments)
{
    QTextDocument document;
    document.setPlainText("select 'from -- x' /* a\nselect */ from t -- where\nwhere x = 'it''s'");
    // rehighlight processes the whole document at once, so every block's layout already holds its
    // formats when read.
    TSqlHighlighter highlighter(&document);
    highlighter.rehighlight();
    // Colours are taken from the highlighter's own formats, so the checks do not depend on which
    // colours it uses.
    const QColor keyword = highlighter.KeywordFormat().foreground().color();
    const QColor text = highlighter.StringFormat().foreground().color();
    const QColor comment = highlighter.CommentFormat().foreground().color();

    EXPECT_EQ(FormatAt(document, 0, 0).foreground().color(), keyword);
    EXPECT_EQ(FormatAt(document, 0, 9).foreground().color(), text) << "keyword inside a string";
    EXPECT_EQ(FormatAt(document, 0, 21).foreground().color(), comment) << "block comment start";
    EXPECT_EQ(FormatAt(document, 1, 0).foreground().color(), comment) << "block comment goes on";
    EXPECT_EQ(FormatAt(document, 1, 10).foreground().color(), keyword) << "after the block comment";
    EXPECT_EQ(FormatAt(document, 1, 20).foreground().color(), comment) << "line comment";
    EXPECT_EQ(FormatAt(document, 2, 0).foreground().color(), keyword) << "a line comment ends with its line";
    EXPECT_EQ(FormatAt(document, 2, 14).foreground().color(), text) << "doubled quote stays in the string";
}

} // namespace
