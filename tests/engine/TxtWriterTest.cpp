// The delimited-text writer: quoting, escaping, separators, header, and
// exact bytes over many rows.
#include "FileWriterTestSupport.h"

#include "engine/TxtWriter.h"
#include "schema/TableStruct.h"

#include <gtest/gtest.h>

using namespace filewriters;

namespace {

// Default settings, which each case changes one or two at a time.
struct TxtSettings
{
    QString separator = ",";
    QChar quoteChar = '"';
    bool writeHeader = false;
    bool trailingSeparator = false;
    bool quoteAll = true;
    bool flattenLineBreaks = true;
};

// The bytes of a UTF-8 file written with the settings over the fields ID
// (integer), PRICE (float) and NAME (text).
QByteArray WrittenBytes(const TxtSettings &settings, const QList<QStringList> &rows)
{
    // Each call writes in its own temporary folder, which is removed when the function returns,
    // after the bytes are read.
    QTemporaryDir dir;
    TTxtWriter writer;
    writer.SetEncoding("UTF-8");
    writer.SetFileName(dir.path() + "/out.csv");
    writer.SetFieldNames({"ID", "PRICE", "NAME"});
    TTableStruct types;
    types.SetFieldNames({"ID", "PRICE", "NAME"});
    types.DataTypes = {{"ID", ftInteger}, {"PRICE", ftFloat}, {"NAME", ftString}};
    // The source types mark ID and PRICE as numbers, so with quoteAll off those two are written
    // bare and NAME quoted.
    writer.InitBySourceTableStruct(&types);
    writer.SetSeparator(settings.separator);
    writer.SetQuoteChar(settings.quoteChar);
    writer.SetWriteHeader(settings.writeHeader);
    writer.SetTrailingSeparator(settings.trailingSeparator);
    writer.SetQuoteAll(settings.quoteAll);
    writer.SetFlattenLineBreaks(settings.flattenLineBreaks);
    writer.BeforeWork();
    for (const QStringList &row : rows) {
        writer.NewRow();
        for (int i = 0; i < row.size(); ++i)
            writer.SetValue(i, row.at(i));
        writer.Write();
    }
    writer.AfterWork();
    return ReadBytes(writer.GetFileName());
}

TEST(TxtWriterTest, ValuesAreQuotedEscapedAndSeparated)
{
    const TxtSettings defaults;
    TxtSettings trailing;
    trailing.trailingSeparator = true;
    TxtSettings bare;
    bare.quoteAll = false;
    TxtSettings keepBreaks;
    keepBreaks.flattenLineBreaks = false;
    TxtSettings singleQuotes;
    singleQuotes.quoteChar = '\'';
    singleQuotes.separator = "\t";
    TxtSettings noQuotes;
    noQuotes.quoteChar = QChar();
    noQuotes.separator = ";";
    struct Case
    {
        const char *name;
        TxtSettings settings;
        QStringList row;
        QByteArray expected;
    };
    // Traced for flattening: a CRLF becomes one space, a lone CR a space, a lone LF nothing, so
    // "\n\r\n" gives one blank. Bare number fields are written as given, quotes and breaks
    // included; with a single quote as quote char, double quotes inside stay as they are; with no
    // quote char nothing is quoted.
    const QList<Case> cases = {
        {"empty value", defaults, {"1", "", "x"}, "\"1\",\"\",\"x\"\r\n"},
        {"quotes and line break", defaults, {"He said \"hi\"\r\nbye", "2", "3"},
         "\"He said \"\"hi\"\" bye\",\"2\",\"3\"\r\n"},
        {"lone breaks", defaults, {"a\nb", "c\rd", "\n\r\n"}, "\"ab\",\"c d\",\" \"\r\n"},
        {"only quotes", defaults, {"\"", "\"\"", "x\""}, "\"\"\"\",\"\"\"\"\"\",\"x\"\"\"\r\n"},
        {"non-ASCII", defaults, {QString::fromUtf8("ä€"), "𝄞", ""}, "\"\xC3\xA4\xE2\x82\xAC\",\"\xF0\x9D\x84\x9E\",\"\"\r\n"},
        {"trailing separator", trailing, {"1", "2", "3"}, "\"1\",\"2\",\"3\",\r\n"},
        {"numbers bare", bare, {"12", "3.5", "7"}, "12,3.5,\"7\"\r\n"},
        {"bare numbers unchanged", bare, {"1\"2", "a\r\nb", "x\"y"}, "1\"2,a\r\nb,\"x\"\"y\"\r\n"},
        {"line breaks kept", keepBreaks, {"a\r\nb", "\"", "c"}, "\"a\r\nb\",\"\"\"\",\"c\"\r\n"},
        {"other quote char", singleQuotes, {"it's", "\"q\"", "x\ny"}, "'it's'\t'\"q\"'\t'xy'\r\n"},
        {"no quote char", noQuotes, {"a", "b\"c", "d e"}, "a;b\"c;d e\r\n"},
        {"fewer values", defaults, {"1"}, "\"1\"\r\n"},
        {"more values", defaults, {"1", "2", "3", "4"}, "\"1\",\"2\",\"3\",\"4\"\r\n"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(WrittenBytes(c.settings, {c.row}), c.expected) << c.name;
}

TEST(TxtWriterTest, HeaderLineOfQuotedFieldNames)
{
    TxtSettings header;
    header.writeHeader = true;
    // The header's names are quoted and separated as values are.
    EXPECT_EQ(WrittenBytes(header, {{"1", "2", "3"}}), QByteArray("\"ID\",\"PRICE\",\"NAME\"\r\n\"1\",\"2\",\"3\"\r\n"));
    header.trailingSeparator = true;
    header.separator = "|";
    // With no rows, only the header line is written, trailing separator included.
    EXPECT_EQ(WrittenBytes(header, {}), QByteArray("\"ID\"|\"PRICE\"|\"NAME\"|\r\n"));
    header.writeHeader = false;
    // No header and no rows give an empty file.
    EXPECT_EQ(WrittenBytes(header, {}), QByteArray());
}

// Rows across many buffer blocks come out whole and in order.
TEST(TxtWriterTest, ManyRowsAreWrittenExactly)
{
    QList<QStringList> rows;
    QByteArray expected;
    // i * 0.5 alternates whole numbers and halves, so the PRICE text varies in length from row to
    // row.
    for (int i = 0; i < 30000; ++i) {
        const QString name = QString::fromUtf8("näme \"%1\"").arg(i);
        rows.append({QString::number(i), QString::number(i * 0.5), name});
        expected += "\"" + QByteArray::number(i) + "\",\"" + QString::number(i * 0.5).toUtf8() + "\",\""
            + QString(name).replace("\"", "\"\"").toUtf8() + "\"\r\n";
    }
    const QByteArray bytes = WrittenBytes(TxtSettings(), rows);
    // The output spans more than ten buffers, so rows must cross buffer boundaries.
    EXPECT_GT(bytes.size(), 10 * TFlatFileWriter::BufferSize);
    // EXPECT_TRUE reports only the false comparison, not both large arrays.
    EXPECT_TRUE(bytes == expected);
}

} // namespace
