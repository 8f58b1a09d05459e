// The per-column checks of a dry run, kind by kind: what each target
// refuses (and takes) of the values the writer binds.
#include "db/access/DbValue.h"
#include "engine/TargetValueChecker.h"
#include "engine/db2/DB2ValueChecker.h"
#include "engine/oracle/OracleConvertClassInit.h"
#include "engine/oracle/OracleValueChecker.h"
#include "engine/postgres/PostgresValueChecker.h"
#include "engine/sqlite/SqliteValueChecker.h"

#include <gtest/gtest.h>
#include <functional>
#include <limits>

namespace {

// One row of the table below: kind picks the checker, declared is the column type as the database
// names it, and notNull is the column's NOT NULL flag.
struct TCheckCase
{
    const char *title;
    const char *kind;
    const char *declared;
    bool notNull;
    TDbValue value;
    // Empty: the target takes the value; else a part of the reason.
    const char *refusal;
};

// Maps a kind name to its checker; any other name, "" included, gets the base TTargetValueChecker,
// which the sweeps below use as a fifth kind.
std::unique_ptr<TTargetValueChecker> CheckerOf(const QString &kind)
{
    if (kind == "Oracle")
        return std::make_unique<TOracleValueChecker>();
    if (kind == "DB2")
        return std::make_unique<TDB2ValueChecker>();
    if (kind == "Postgres")
        return std::make_unique<TPostgresValueChecker>();
    if (kind == "Sqlite")
        return std::make_unique<TSqliteValueChecker>();
    return std::make_unique<TTargetValueChecker>();
}

// Each case is checked twice: by Check on the column alone, and by FirstRefusal on a row of that
// one value, which must give the same reason.
TEST(TargetValueCheckerTest, EachKindRefusesWhatItsDatabaseRefuses)
{
    const QString nineBytes = QString::fromUtf8("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9x"); // 4 x é + x: 5 chars, 9 bytes
    // Worked limits: numeric(5,2) holds up to 999.99, so 999.994 rounds to 999.99 and fits while
    // 999.995 rounds to 1000.00 and overflows; numeric(20,2) leaves 18 digits before the point, so
    // 18 fit and 19 do not; NUMBER(3) has scale 0, so 999.4 becomes 999 and 999.5 becomes 1000;
    // "9.99995e2" is 999.995 and "99999e-2" is 999.99; three two-byte characters are 6 bytes, one
    // over VARCHAR2(5); in NUMBER(2,5), 0.5 needs more digits than the precision gives.
    const QList<TCheckCase> cases = {
        {"NULL into NOT NULL", "Postgres", "integer", true, TDbValue::null(ftInteger), "NOT NULL"},
        {"NULL into nullable", "Postgres", "integer", false, TDbValue::null(ftInteger), ""},
        {"Oracle reads an empty text as NULL", "Oracle", "VARCHAR2(10)", true, TDbValue::text(""), "NOT NULL"},
        {"elsewhere an empty text is a value", "Postgres", "varchar(10)", true, TDbValue::text(""), ""},
        {"characters on PostgreSQL", "Postgres", "character varying(5)", false, TDbValue::text(nineBytes), ""},
        {"one character too many", "Postgres", "character varying(5)", false, TDbValue::text("abcdef"), "too long: 6 characters"},
        {"blanks beyond the length are cut", "Postgres", "character(5)", false, TDbValue::text("abcde   "), ""},
        {"Oracle keeps the blanks", "Oracle", "CHAR(5)", false, TDbValue::text("abcde   "), "too long"},
        {"Oracle counts bytes by default", "Oracle", "VARCHAR2(5)", false, TDbValue::text(nineBytes), "too long: 9 bytes"},
        {"unless declared in characters", "Oracle", "VARCHAR2(5 CHAR)", false, TDbValue::text(nineBytes), ""},
        {"national types count characters", "Oracle", "NVARCHAR2(5)", false, TDbValue::text(nineBytes), ""},
        {"DB2 counts bytes", "DB2", "VARCHAR(5)", false, TDbValue::text(nineBytes), "too long: 9 bytes"},
        {"DB2 graphic types count characters", "DB2", "VARGRAPHIC(5)", false, TDbValue::text(nineBytes), ""},
        {"SQLite stores a long text", "Sqlite", "varchar(2)", false, TDbValue::text("abcdef"), ""},
        {"SQLite still refuses NULL", "Sqlite", "varchar(2)", true, TDbValue::null(ftString), "NOT NULL"},
        {"smallint top", "Postgres", "smallint", false, TDbValue::int32(32767), ""},
        {"smallint beyond", "Postgres", "smallint", false, TDbValue::int32(32768), "out of range"},
        {"smallint bottom", "Postgres", "smallint", false, TDbValue::int32(-32768), ""},
        {"integer bound as text", "Postgres", "integer", false, TDbValue::text("2147483648"), "out of range"},
        {"integer bound as text fits", "Postgres", "integer", false, TDbValue::text("-2147483648"), ""},
        {"bigint beyond", "Postgres", "bigint", false, TDbValue::text("9223372036854775808"), "out of range"},
        {"integer from a text that is no number", "Postgres", "integer", false, TDbValue::text("12a"), "not a number"},
        {"numeric fits", "Postgres", "numeric(5,2)", false, TDbValue::float64(999.994), ""},
        {"numeric rounds up beyond", "Postgres", "numeric(5,2)", false, TDbValue::float64(999.995), "numeric overflow"},
        {"numeric negative", "Postgres", "numeric(5,2)", false, TDbValue::float64(-999.99), ""},
        {"numeric long text", "Postgres", "numeric(20,2)", false, TDbValue::text("123456789012345678.994"), ""},
        {"numeric long text beyond", "Postgres", "numeric(20,2)", false, TDbValue::text("1234567890123456789.5"), "overflow"},
        {"Oracle NUMBER(p) has no decimals", "Oracle", "NUMBER(3)", false, TDbValue::float64(999.4), ""},
        {"Oracle NUMBER(p) rounds", "Oracle", "NUMBER(3)", false, TDbValue::float64(999.5), "overflow"},
        {"NUMBER without precision", "Oracle", "NUMBER", false, TDbValue::text("1e30"), ""},
        {"an exponent moves the point", "Postgres", "numeric(5,2)", false, TDbValue::text("9.99995e2"), "overflow"},
        {"a negative exponent", "Postgres", "numeric(5,2)", false, TDbValue::text("99999e-2"), ""},
        {"a year a timestamp holds", "Postgres", "timestamp", false, TDbValue::text("12000-01-01 00:00:00"), ""},
        {"a year Oracle does not hold", "Oracle", "DATE", false, TDbValue::text("12000-01-01 00:00:00"), "year 12000"},
        {"DB2 has no year 0", "DB2", "DATE", false, TDbValue::text("0000-01-01"), "year 0"},
        {"a year DB2 has", "DB2", "TIMESTAMP", false, TDbValue::text("2024-02-29 10:00:00"), ""},
        {"a year of one digit", "DB2", "DATE", false, TDbValue::text("0-01-01"), "year 0"},
        {"a year before the first PostgreSQL holds", "Postgres", "date", false, TDbValue::text("-5000-01-01"), "year -5000"},
        {"a text of just the length", "Postgres", "varchar(5)", false, TDbValue::text("abcde"), ""},
        {"a pair of units is one character", "Postgres", "varchar(1)", false, TDbValue::text(QString::fromUtf8("\xF0\x9F\x98\x80")), ""},
        {"two characters of two bytes fit five bytes", "Oracle", "VARCHAR2(5)", false, TDbValue::text(QString::fromUtf8("\xC3\xA9\xC3\xA9")), ""},
        {"three of them do not", "Oracle", "VARCHAR2(5)", false, TDbValue::text(QString::fromUtf8("\xC3\xA9\xC3\xA9\xC3\xA9")), "too long: 6 bytes"},
        {"a scale beyond the precision", "Oracle", "NUMBER(2,5)", false, TDbValue::float64(0.5), "overflow"},
        {"Oracle takes an empty text where NULL may go", "Oracle", "VARCHAR2(10)", false, TDbValue::text(""), ""},
        {"five ASCII characters fit five bytes", "Oracle", "VARCHAR2(5)", false, TDbValue::text("abcde"), ""},
        {"six do not", "Oracle", "VARCHAR2(5)", false, TDbValue::text("abcdef"), "too long: 6 bytes"},
        {"the first year DB2 holds", "DB2", "DATE", false, TDbValue::text("0001-01-01"), ""},
        {"the last year Oracle holds", "Oracle", "DATE", false, TDbValue::text("9999-12-31 23:59:59"), ""},
        {"a year of five digits", "DB2", "TIMESTAMP", false, TDbValue::text("10000-01-01 00:00:00"), "year 10000"},
        {"a whole number bound as such fits", "Postgres", "numeric(5,2)", false, TDbValue::int32(999), ""},
        {"a whole number bound as such beyond", "Postgres", "numeric(5,2)", false, TDbValue::int32(1000), "overflow"},
        {"a large whole number into bigint", "Postgres", "bigint", false, TDbValue::int64(std::numeric_limits<qint64>::min()), ""},
    };
    for (const TCheckCase &c : cases) {
        SCOPED_TRACE(c.title);
        const auto checker = CheckerOf(c.kind);
        // Every case is a plain column, not part of a key, so no key rule applies here.
        const TTargetColumnRule column = checker->ColumnRule("col", c.declared, c.notNull, false, 0);
        const QString reason = checker->Check(column, c.value);
        // An empty refusal asks for no reason at all; otherwise the reason need only contain the
        // refusal text.
        if (QString(c.refusal).isEmpty())
            EXPECT_TRUE(reason.isEmpty()) << reason.toStdString();
        else
            EXPECT_TRUE(reason.contains(c.refusal)) << "'" << reason.toStdString() << "'";
        // A row of the one value says the same, through the row's own path.
        QString rowReason;
        // FirstRefusal gives -1 when every value fits, else the index of the refused column, here
        // 0, and writes the reason through its last argument.
        EXPECT_EQ(checker->FirstRefusal({column}, {&c.value}, rowReason), reason.isEmpty() ? -1 : 0);
        EXPECT_EQ(rowReason, reason);
    }
}

// A row checked at once names the first column Check refuses, with
// Check's reason, and nothing when Check refuses none.
TEST(TargetValueCheckerTest, ARowCheckedAtOnceGivesTheFirstRefusalCheckGives)
{
    // All three kinds get the same lower-case type names, so each must parse "varchar(3)",
    // "numeric(4,1)" and "date".
    for (const char *kind : {"Postgres", "Oracle", "Sqlite"}) {
        SCOPED_TRACE(kind);
        const auto checker = CheckerOf(kind);
        std::vector<TTargetColumnRule> rules{checker->ColumnRule("a", "varchar(3)", true, false, 0),
                                             checker->ColumnRule("b", "numeric(4,1)", false, false, 0),
                                             checker->ColumnRule("c", "date", false, false, 0)};
        // Traced: the first row fits; the second is refused at a, four characters in three; the
        // third at b, as numeric(4,1) tops out at 999.9; the fourth at a, a NULL in a NOT NULL
        // column; the fifth turns on whether the kind reads an empty text as NULL.
        const QList<QList<TDbValue>> rows{
            {TDbValue::text("ab"), TDbValue::float64(999.9), TDbValue::text("2020-01-01")},
            {TDbValue::text("abcd"), TDbValue::float64(99999), TDbValue::text("10000-01-01")},
            {TDbValue::text("ab"), TDbValue::float64(99999), TDbValue::text("2020-01-01")},
            {TDbValue::null(ftString), TDbValue::float64(1), TDbValue::text("2020-01-01")},
            {TDbValue::text(""), TDbValue::float64(1), TDbValue::text("2020-01-01")}};
        for (const QList<TDbValue> &row : rows) {
            // The pointers point into row, which lives until this iteration ends.
            std::vector<const TDbValue *> values;
            for (const TDbValue &value : row)
                values.push_back(&value);
            qsizetype expected = -1;
            QString expectedReason;
            // The expected answer is built from Check alone, column by column, stopping at the
            // first reason.
            for (std::size_t i = 0; i < rules.size() && expected < 0; ++i) {
                expectedReason = checker->Check(rules[i], *values[i]);
                if (!expectedReason.isEmpty())
                    expected = static_cast<qsizetype>(i);
            }
            QString reason;
            EXPECT_EQ(checker->FirstRefusal(rules, values, reason), expected);
            // When nothing is refused, the row's reason must be empty, not the last column's
            // result.
            EXPECT_EQ(reason, expected < 0 ? QString() : expectedReason);
        }
    }
}

// Values near every limit the checks know, of every kind a writer binds:
// the row's path, which takes most values without a reason text, must say
// exactly what Check says of each, for every kind and column.
TEST(TargetValueCheckerTest, TheRowsPathAgreesWithCheckOnValuesNearEveryLimit)
{
    // Lengths in characters and in bytes, each integer width, exact numerics with and without
    // scale, date types and a blob; the one "primary key" entry is split into its type and a key
    // of one column below.
    const QStringList declaredTypes = {"varchar(1)", "varchar(5)", "VARCHAR2(5)", "VARCHAR2(5 CHAR)", "NVARCHAR2(3)",
                                       "VARGRAPHIC(3)", "char(4)", "text", "smallint", "integer", "bigint",
                                       "numeric(5,2)", "numeric(3)", "NUMBER(2,5)", "NUMBER", "numeric(18,0)",
                                       "date", "timestamp", "DATE", "integer primary key", "blob"};
    QList<TDbValue> values = {TDbValue::null(ftString), TDbValue::boolean(true), TDbValue::bytes("\x01\x02")};
    // Texts near the limits: blanks past a char(4), 32768 and -32769 just past smallint, one past
    // the largest qint64, years at the date bounds, and dates written in odd forms.
    for (const char *text : {"", " ", "a", "abcde", "abcdef", "abcd   ", "12", "12.0", "1e3", "-0", "abc", "999.995",
                             "999.994", "-999.99", "32768", "-32769", "9223372036854775808", "0001-01-01",
                             "0000-12-31", "9999-12-31 23:59:59", "10000-01-01", "-4712-01-01", "-4713-01-01",
                             "294276-12-31", "294277-01-01", " 2020-01-01", "2020-1-1", "20-01-01", "2020/01/01"})
        values << TDbValue::text(QString::fromUtf8(text));
    // Multi-byte texts of 4, 6, 8 and 6 bytes in UTF-8, so byte counts and character counts part.
    for (const char *text : {"\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9\xC3\xA9", "\xF0\x9F\x98\x80\xF0\x9F\x98\x80",
                             "\xE2\x82\xAC\xE2\x82\xAC"})
        values << TDbValue::text(QString::fromUtf8(text));
    // Whole numbers on both sides of each digit count, smallint and int32 bound, plus the qint64
    // extremes.
    for (const qint64 number : {qint64(0), qint64(-1), qint64(99), qint64(100), qint64(999), qint64(1000), qint64(32767),
                                qint64(32768), qint64(-32768), qint64(-32769), qint64(2147483647), qint64(2147483648),
                                std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min()}) {
        values << TDbValue::int64(number);
        // Those that fit in 32 bits are bound as int32 too, so both widths meet each limit.
        if (number >= std::numeric_limits<qint32>::min() && number <= std::numeric_limits<qint32>::max())
            values << TDbValue::int32(static_cast<qint32>(number));
    }
    // Doubles at the rounding edges, negative zero, a huge value, infinity and NaN.
    for (const double number : {0.0, -0.0, 0.5, 0.004, 0.005, 99.99, 999.994, 999.995, -999.995, 998.9, 1e15, 1e300,
                                std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()})
        values << TDbValue::float64(number);
    for (const char *kind : {"", "Postgres", "Oracle", "DB2", "Sqlite"}) {
        const auto checker = CheckerOf(kind);
        for (const QString &declared : declaredTypes) {
            for (const bool notNull : {false, true}) {
                const bool key = declared.contains("primary key");
                // remove changes its string in place and declared is a const reference, so a copy
                // is trimmed.
                const TTargetColumnRule column = checker->ColumnRule("c", QString(declared).remove(" primary key"), notNull, key,
                                                                     key ? 1 : 0);
                for (const TDbValue &value : values) {
                    const QString reason = checker->Check(column, value);
                    QString rowReason;
                    const qsizetype refused = checker->FirstRefusal({column}, {&value}, rowReason);
                    // The failure message names the kind, the type, the flag and the value, as the
                    // loops give no trace.
                    EXPECT_EQ(refused, reason.isEmpty() ? -1 : 0)
                        << kind << " " << declared.toStdString() << " NOT NULL " << notNull << " value kind " << value.kind()
                        << " '" << (value.kind() == TDbValue::vkText ? value.asText().toStdString() : std::string()) << "'";
                    EXPECT_EQ(rowReason, reason);
                }
            }
        }
    }
}

// Traced: "VARCHAR2(30 BYTE)" gives Text, 30, Bytes; "numeric(12, 3)", with its blank, gives Exact
// 12 and 3; int8 gives 64 bits; the words after "timestamp(6)" do not change the DateTime family;
// "char" alone has length 1, "text" length 0, and "double precision" falls into Other.
TEST(TargetValueCheckerTest, DeclaredTypesGiveFamilyLengthPrecisionAndScale)
{
    const TTargetColumnRule text = TTargetColumnRule::Parse("a", "VARCHAR2(30 BYTE)", false);
    EXPECT_EQ(text.Family, TTargetColumnRule::Text);
    EXPECT_EQ(text.Length, 30);
    EXPECT_EQ(text.Unit, TTargetColumnRule::Bytes);
    const TTargetColumnRule number = TTargetColumnRule::Parse("b", "numeric(12, 3)", false);
    EXPECT_EQ(number.Family, TTargetColumnRule::Exact);
    EXPECT_EQ(number.Precision, 12);
    EXPECT_EQ(number.Scale, 3);
    EXPECT_EQ(TTargetColumnRule::Parse("c", "int8", false).Bits, 64);
    EXPECT_EQ(TTargetColumnRule::Parse("d", "timestamp(6) with time zone", false).Family, TTargetColumnRule::DateTime);
    EXPECT_EQ(TTargetColumnRule::Parse("e", "char", false).Length, 1);
    EXPECT_EQ(TTargetColumnRule::Parse("f", "text", false).Length, 0);
    EXPECT_EQ(TTargetColumnRule::Parse("g", "double precision", false).Family, TTargetColumnRule::Other);
}

// A primary key is NOT NULL, except on SQLite, where it is so only when
// declared, and where "INTEGER PRIMARY KEY" is the rowid: it numbers a NULL
// itself and stores nothing but whole numbers.
TEST(TargetValueCheckerTest, PrimaryKeysAsEachKindReadsThem)
{
    // As TCheckCase, plus keyColumns, the number of columns in the primary key.
    struct TKeyCase
    {
        const char *title;
        const char *kind;
        const char *declared;
        bool notNull;
        int keyColumns;
        TDbValue value;
        const char *refusal;
    };
    // PostgreSQL and Oracle refuse NULL in a key that was not declared NOT NULL; on SQLite only
    // "integer" (in any case) in a key of one column is the rowid, so "int" is not, 7.0 and
    // "12.00" pass as whole numbers, and 7.5 and "x8" do not.
    const QList<TKeyCase> cases = {
        {"PostgreSQL key", "Postgres", "integer", false, 1, TDbValue::null(ftInteger), "NOT NULL"},
        {"Oracle key", "Oracle", "NUMBER(10)", false, 1, TDbValue::null(ftInteger), "NOT NULL"},
        {"SQLite key of another type", "Sqlite", "int", false, 1, TDbValue::null(ftInteger), ""},
        {"SQLite key declared NOT NULL", "Sqlite", "int", true, 1, TDbValue::null(ftInteger), "NOT NULL"},
        {"rowid numbers a NULL", "Sqlite", "INTEGER", false, 1, TDbValue::null(ftInteger), ""},
        {"even when declared NOT NULL", "Sqlite", "integer", true, 1, TDbValue::null(ftInteger), ""},
        {"rowid from an integer", "Sqlite", "integer", false, 1, TDbValue::int64(7), ""},
        {"rowid from a whole double", "Sqlite", "integer", false, 1, TDbValue::float64(7.0), ""},
        {"rowid from a fraction", "Sqlite", "integer", false, 1, TDbValue::float64(7.5), "datatype mismatch"},
        {"rowid from a whole text", "Sqlite", "integer", false, 1, TDbValue::text("12.00"), ""},
        {"rowid from a text", "Sqlite", "integer", false, 1, TDbValue::text("x8"), "datatype mismatch"},
        {"a key of two columns is no rowid", "Sqlite", "integer", false, 2, TDbValue::text("x8"), ""},
    };
    for (const TKeyCase &c : cases) {
        SCOPED_TRACE(c.title);
        const auto checker = CheckerOf(c.kind);
        // Every case is a key column; keyColumns says how many columns the key has.
        const TTargetColumnRule column = checker->ColumnRule("id", c.declared, c.notNull, true, c.keyColumns);
        const QString reason = checker->Check(column, c.value);
        if (QString(c.refusal).isEmpty())
            EXPECT_TRUE(reason.isEmpty()) << reason.toStdString();
        else
            EXPECT_TRUE(reason.contains(c.refusal)) << "'" << reason.toStdString() << "'";
        // A row of the one value says the same, through the row's own path.
        QString rowReason;
        EXPECT_EQ(checker->FirstRefusal({column}, {&c.value}, rowReason), reason.isEmpty() ? -1 : 0);
        EXPECT_EQ(rowReason, reason);
    }
}

// A column the checker says can refuse nothing is not asked: it must
// then take every value, of every kind, NULL included.
TEST(TargetValueCheckerTest, AColumnThatMayRefuseNothingTakesEveryValue)
{
    // NULL, an empty text, 5000 characters, text that is no number or no date, and numbers far out
    // of range: any column that may refuse nothing must take them all.
    const QList<TDbValue> values = {TDbValue::null(ftString),
                                    TDbValue::text(""),
                                    TDbValue::text(QString(5000, QLatin1Char('x'))),
                                    TDbValue::text("1e40"),
                                    TDbValue::text("x8"),
                                    TDbValue::text("-99999-01-01"),
                                    TDbValue::int64(std::numeric_limits<qint64>::min()),
                                    TDbValue::float64(1e300),
                                    TDbValue::float64(7.5),
                                    TDbValue::boolean(true)};
    const QStringList declaredTypes = {"varchar(2)", "VARCHAR2(2 CHAR)", "char", "text", "integer", "smallint", "int",
                                       "numeric(3,1)", "NUMBER", "date", "timestamp", "blob", "double precision"};
    // Counts the columns that reach the value loop.
    int mayRefuseNothing = 0;
    for (const char *kind : {"", "Postgres", "Oracle", "DB2", "Sqlite"}) {
        const auto checker = CheckerOf(kind);
        for (const QString &declared : declaredTypes) {
            for (const bool notNull : {false, true}) {
                for (const int keyColumns : {0, 1}) {
                    const TTargetColumnRule column = checker->ColumnRule("c", declared, notNull, keyColumns > 0, keyColumns);
                    // Columns that may refuse are left to the tests above; only the rest must take
                    // every value.
                    if (checker->MayRefuse(column))
                        continue;
                    ++mayRefuseNothing;
                    for (const TDbValue &value : values) {
                        EXPECT_TRUE(checker->Check(column, value).isEmpty())
                            << kind << " " << declared.toStdString() << " NOT NULL " << notNull << " key " << keyColumns
                            << " kind of value " << value.kind();
                    }
                }
            }
        }
    }
    // Proves the sweep checked at least one column and did not pass by skipping them all.
    EXPECT_GT(mayRefuseNothing, 0);
    // SQLite refuses only NULL in NOT NULL columns and misfits in the rowid;
    // elsewhere a length or a number type is a reason to ask.
    const auto sqlite = CheckerOf("Sqlite");
    EXPECT_FALSE(sqlite->MayRefuse(sqlite->ColumnRule("c", "varchar(2)", false, false, 0)));
    EXPECT_TRUE(sqlite->MayRefuse(sqlite->ColumnRule("c", "varchar(2)", true, false, 0)));
    EXPECT_TRUE(sqlite->MayRefuse(sqlite->ColumnRule("c", "integer", false, true, 1)));
    const auto postgres = CheckerOf("Postgres");
    EXPECT_TRUE(postgres->MayRefuse(postgres->ColumnRule("c", "varchar(2)", false, false, 0)));
    // A PostgreSQL date is asked even without a length, while an unbounded nullable text is not.
    EXPECT_TRUE(postgres->MayRefuse(postgres->ColumnRule("c", "date", false, false, 0)));
    EXPECT_FALSE(postgres->MayRefuse(postgres->ColumnRule("c", "text", false, false, 0)));
}

TEST(TargetValueCheckerTest, AKindFindsItsCheckerByName)
{
    // The Oracle convert classes are registered before ForKind is called.
    RegisterOracleConvertClasses();
    const auto oracle = TTargetValueChecker::ForKind("Oracle");
    EXPECT_NE(dynamic_cast<TOracleValueChecker *>(oracle.get()), nullptr);
    // The Oracle checker reads an empty text as NULL, but not a single blank.
    EXPECT_TRUE(oracle->IsNullValue(TDbValue::text("")));
    EXPECT_FALSE(oracle->IsNullValue(TDbValue::text(" ")));
    const auto unknown = TTargetValueChecker::ForKind("NoSuchKind");
    // An unknown name still gets a checker, not null, and it reads only a real NULL as NULL.
    ASSERT_NE(unknown, nullptr);
    EXPECT_TRUE(unknown->IsNullValue(TDbValue::null(ftString)));
    EXPECT_FALSE(unknown->IsNullValue(TDbValue::text("")));
}

} // namespace
