// Large objects copied from PostgreSQL into PostgreSQL by the normal run
// path: values above the reader's threshold travel from the reader's file to
// the target in pieces and are never read whole; the target holds the same
// bytes; the rows the target refuses land in the rejected-row file with the
// bytes the row-at-a-time writer gives them; where the target column is not
// a large object, the value goes as text, whole, as before.
#include "support/ConversionFixture.h"

#include "db/access/DbLargeValue.h"
#include "engine/TxtWriter.h"

namespace {

using namespace enginetest;

QString LargeText(qsizetype chars, const QString &seed)
{
    const QString pattern = seed + QStringLiteral(" \"quoted\"\r\nline\u20ac ") + QString::fromUtf8("\xF0\x9F\x98\x80");
    QString text;
    text.reserve(chars + pattern.size());
    while (text.size() < chars)
        text += pattern;
    return text;
}

QByteArray LargeBytes(qsizetype size, int seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * seed + i / 253) % 256);
    return bytes;
}

struct TSourceRow
{
    int Id;
    QString Name;   // null: NULL
    QString Note;   // null: NULL
    QByteArray Data;
    bool NullData;
};

class LargeValueCopyTest : public TConversionFixture
{
protected:
    void SetUp() override
    {
        TConversionFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        PgSource = std::make_unique<TTargetDatabase>(QStringLiteral("Postgres"));
        PgSource->Open(Dir.path());
        CreateSource();
    }

    void TearDown() override
    {
        TConversionFixture::TearDown();
        PgSource.reset();
    }

    // Large texts and bytes, NULLs and small values; row 4 has no name and
    // row 6 repeats the name of row 5: the target refuses both.
    void CreateSource()
    {
        const int mib = 1024 * 1024;
        Source = {
            {1, "n1", LargeText(mib + 1000, "one"), LargeBytes(2 * mib + 7, 7), false},
            {2, "n2", QString(), QByteArray(), true},
            {3, "n3", "small", QByteArray("\x00\x01\"", 3), false},
            {4, QString(), "\r\n " + LargeText(mib, "four") + " \t", QByteArray("\x02", 1), false},
            {5, "dup", " \t" + LargeText(mib + 3, "five") + "  \r\n", LargeBytes(mib + 1, 13), false},
            {6, "dup", "small six", LargeBytes(3 * mib, 17), false},
            {7, "n7", LargeText(2 * mib, "seven"), QByteArray(), true},
        };
        Exec(PgSource->Connection,
             QStringLiteral("create table %1 (id int, name varchar(20), note text, data bytea)").arg(PgSource->Table("src")));
        TDbQuery insert(&PgSource->Connection);
        insert.setSql(QStringLiteral("insert into %1 values (:id, :name, :note, :data)").arg(PgSource->Table("src")));
        for (const TSourceRow &row : Source) {
            insert.paramByName("id").setInt32(row.Id);
            if (row.Name.isNull())
                insert.paramByName("name").setNull(ftString);
            else
                insert.paramByName("name").setWideText(row.Name);
            if (row.Note.isNull())
                insert.paramByName("note").setNull(ftWideMemo);
            else
                insert.paramByName("note").setValue(TDbValue::text(row.Note, ftWideMemo));
            if (row.NullData)
                insert.paramByName("data").setNull(ftBlob);
            else
                insert.paramByName("data").setBytes(row.Data, ftBlob);
            insert.execute();
        }
    }

    void CreateTarget(const QString &noteType, const QString &nameKey = QStringLiteral("unique (name)"))
    {
        Exec(Target->Connection, QStringLiteral("drop table if exists %1").arg(Target->Table("tgt")));
        Exec(Target->Connection,
             QStringLiteral("create table %1 (id int, name varchar(20) not null, note %2, data bytea, %3)")
                 .arg(Target->Table("tgt"), noteType, nameKey));
    }

    struct TOutcome
    {
        QList<std::shared_ptr<const TDbLargeValue>> LargeValues; // handed out by the reader
        qint64 Converted = 0;
        qint64 Errors = 0;
    };

    TOutcome Convert(bool kindWriter, int errorsToAllow = 0, std::function<void(TDBTableStruct &)> adjustStruct = {})
    {
        Session = std::make_unique<TSession>(&PgSource->Connection, &Target->Connection, Target->Kind(), kindWriter);
        Session->Dest.Writer.SetArrayWrite(GetParam().ArrayWrite);
        Session->Dest.AdjustStruct = std::move(adjustStruct);
        Session->ErrorsToAllow = errorsToAllow;
        TOutcome outcome;
        Outputer->OnRow = [&](TConvertStatus &) {
            for (int column = 0; column < 4; ++column) {
                if (auto large = Session->Source.Reader.GetLargeValue(column))
                    outcome.LargeValues << large;
            }
        };
        AddItem(QStringLiteral("src"), QStringLiteral("select * from %1 order by id").arg(PgSource->Table("src")));
        EXPECT_TRUE(Run());
        outcome.Converted = Status().ConvertedRows;
        outcome.Errors = Status().ErrorRows;
        return outcome;
    }

    QStringList Digests(TDbConnection &connection, const QString &table, const QString &ids)
    {
        return Rows(connection, QStringLiteral("select id, name, md5(note), length(note), md5(data), length(data) "
                                               "from %1 where id in (%2) order by id")
                                    .arg(table, ids));
    }

    // The rejected-row file as the row-at-a-time writer writes it: each
    // refused row's source texts through the file writer, whole.
    QByteArray ReferenceBadFile(const QList<int> &ids)
    {
        const QString fileName = Dir.filePath(QStringLiteral("reference_bad.csv"));
        TTxtWriter writer;
        writer.SetEncoding(QStringLiteral("UTF-8 + BOM"));
        writer.SetFileName(fileName);
        writer.SetFieldNames({"id", "name", "note", "data"});
        writer.SetSeparator(QStringLiteral(","));
        writer.SetQuoteChar(QLatin1Char('"'));
        writer.SetWriteHeader(false);
        writer.BeforeWork();
        TDbQuery select(&PgSource->Connection);
        select.setSql(QStringLiteral("select * from %1 order by id").arg(PgSource->Table("src")));
        for (select.open(); !select.eof(); select.next()) {
            if (!ids.contains(select.toInt32(0)))
                continue;
            writer.NewRow();
            for (int i = 0; i < select.fieldCount(); ++i)
                writer.SetValue(i, select.isNull(i) ? QString() : select.text(i));
            writer.Write();
        }
        writer.AfterWork();
        return filewriters::ReadBytes(fileName);
    }

    // The line of a refused row's description for a column, as the whole
    // text gives it.
    static QString DescribedColumn(int column, const QString &value)
    {
        const QString trimmed = value.trimmed();
        const QString shown = trimmed.size() > 200 ? trimmed.left(200) + QStringLiteral("...") : trimmed;
        return QStringLiteral("Col: %1  Value: %2  Length: %3").arg(column).arg(shown).arg(trimmed.size());
    }

    QString RunLog() const { return QString::fromUtf8(filewriters::ReadBytes(Dir.filePath(QStringLiteral("run.log")))); }

    std::vector<TSourceRow> Source;
    std::unique_ptr<TTargetDatabase> PgSource;
};

TEST_P(LargeValueCopyTest, LargeObjectsStreamIntoLargeObjectsAndRefusedRowsAreFiledAlike)
{
    const QByteArray reference = ReferenceBadFile({4, 6});
    for (const bool kindWriter : {false, true}) {
        for (const int errorsToAllow : {0, 10}) {
            SCOPED_TRACE(testing::Message() << (kindWriter ? "kind writer" : "generic writer") << ", errors allowed "
                                            << errorsToAllow);
            CreateTarget(QStringLiteral("text"));
            const TOutcome outcome = Convert(kindWriter, errorsToAllow);

            EXPECT_EQ(outcome.Converted, 5);
            EXPECT_EQ(outcome.Errors, 2);
            EXPECT_EQ(Digests(Target->Connection, Target->Table("tgt"), "1,2,3,5,7"),
                      Digests(PgSource->Connection, PgSource->Table("src"), "1,2,3,5,7"));
            EXPECT_TRUE(filewriters::ReadBytes(BadFile()) == reference) << "the rejected-row file differs";
            const QString log = RunLog();
            EXPECT_TRUE(log.contains(DescribedColumn(2, Source[3].Note))) << "row 4's note is not described as its text";
            EXPECT_TRUE(log.contains(DescribedColumn(3, QString::fromLatin1(Source[5].Data))))
                << "row 6's data is not described as its text";
            // Row 1's note and data, row 4's note, row 5's note and data,
            // row 6's data, row 7's note.
            EXPECT_EQ(outcome.LargeValues.size(), 7);
            for (const auto &large : outcome.LargeValues)
                EXPECT_EQ(large->wholeReads(), 0) << "a value of " << large->byteSize() << " bytes was read whole";
        }
    }
}

// The unique key is checked at the commit: row 6 goes in and comes back
// from the failed commit with its values still in their files.
TEST_P(LargeValueCopyTest, ARowUndoneByItsCommitIsFiledFromItsFiles)
{
    const QByteArray reference = ReferenceBadFile({4, 6});
    for (const bool kindWriter : {false, true}) {
        SCOPED_TRACE(kindWriter ? "kind writer" : "generic writer");
        CreateTarget(QStringLiteral("text"), QStringLiteral("unique (name) deferrable initially deferred"));
        const TOutcome outcome = Convert(kindWriter);

        EXPECT_EQ(outcome.Converted, 5);
        EXPECT_EQ(outcome.Errors, 2);
        EXPECT_EQ(Digests(Target->Connection, Target->Table("tgt"), "1,2,3,5,7"),
                  Digests(PgSource->Connection, PgSource->Table("src"), "1,2,3,5,7"));
        EXPECT_TRUE(filewriters::ReadBytes(BadFile()) == reference) << "the rejected-row file differs";
        EXPECT_TRUE(RunLog().contains(QStringLiteral("The commit failed; the target did not keep this row.")));
        EXPECT_EQ(outcome.LargeValues.size(), 7);
        for (const auto &large : outcome.LargeValues)
            EXPECT_EQ(large->wholeReads(), 0) << "a value of " << large->byteSize() << " bytes was read whole";
    }
}

TEST_P(LargeValueCopyTest, AValueIntoATextColumnGoesWholeAsText)
{
    CreateTarget(QStringLiteral("text"));
    // The writer sees a plain text column, not a large object.
    const TOutcome outcome = Convert(false, 0, [](TDBTableStruct &table) { table.DataTypes.insert("note", ftWideString); });

    EXPECT_EQ(outcome.Converted, 5);
    EXPECT_EQ(Digests(Target->Connection, Target->Table("tgt"), "1,2,3,5,7"),
              Digests(PgSource->Connection, PgSource->Table("src"), "1,2,3,5,7"));
    EXPECT_TRUE(filewriters::ReadBytes(BadFile()) == ReferenceBadFile({4, 6}));
    int notesReadWhole = 0;
    for (const auto &large : outcome.LargeValues) {
        if (large->kind() == TDbLargeValue::lvText)
            notesReadWhole += large->wholeReads() > 0 ? 1 : 0;
        else
            EXPECT_EQ(large->wholeReads(), 0) << "bytes into bytea were read whole";
    }
    // Rows 1, 4, 5 and 7: each note went as text.
    EXPECT_EQ(notesReadWhole, 4);
}

INSTANTIATE_TEST_SUITE_P(Targets, LargeValueCopyTest,
                         ::testing::Values(TConversionCase{"Postgres", true}, TConversionCase{"Postgres", false}),
                         ConversionCaseName);

} // namespace
