// Dates into a date field: a field whose format keeps standard-form dates as
// they are binds them without parsing; every text must still come out as
// the parser's own text (or fail as it does), NULL dates as NULL.
#include "db/access/DbParam.h"
#include "support/ErrorOf.h"
#include "support/OneFieldBinder.h"

#include <gtest/gtest.h>

namespace {

using enginetest::TOneFieldBinder;

// A bound value with its error. Both stay empty when binding gives a NULL-date text or throws
// before setting the value.
struct TBoundDate
{
    TDbValue Value;
    QString Error;
};

// A fresh parameter is used each time. The value is read even when Bind threw, so a failure shows
// the parameter as Bind left it.
TBoundDate BindDate(TOneFieldBinder &target, TFieldType type, const QString &text)
{
    TDbParam param;
    TWriterValueBinder &binder = target.For(type);
    TBoundDate bound;
    bound.Error = ErrorOf([&] { binder.Bind(0, param, text, nullptr); });
    bound.Value = param.value();
    return bound;
}

// What the parser makes of the text, the way every date went before.
TBoundDate ParsedDate(TOneFieldBinder &target, const QString &text)
{
    TBoundDate parsed;
    // A NULL-date text gives the default: no error and a default value, to match a binder that
    // binds NULL.
    if (TSqlCreator::IsNullDateText(text))
        return parsed;
    QString value;
    // The reference's text is DateValueText for field "f". A failure keeps its message, and the
    // value is left default.
    parsed.Error = ErrorOf([&] { value = target.Creator().DateValueText(QStringLiteral("f"), text); });
    if (parsed.Error.isEmpty())
        parsed.Value = TDbValue::text(value);
    return parsed;
}

// Errors must match exactly, and values in kind. Texts are compared only when the parser gave a
// text.
void ExpectSameDate(const TBoundDate &bound, const TBoundDate &parsed)
{
    EXPECT_EQ(bound.Error, parsed.Error);
    ASSERT_EQ(bound.Value.kind(), parsed.Value.kind());
    if (parsed.Value.kind() == TDbValue::vkText) {
        EXPECT_EQ(bound.Value.asText(), parsed.Value.asText());
    }
}

// Valid dates and times, impossible calendar days, out-of-range times, zone suffixes, other
// separators and orders, padding, non-ASCII digits and spaces, and NULL spellings.
const char *const DateTexts[] = {
    "2020-01-05", "2020-01-05 10:11:12", "2020-01-05 10:11:12.1", "2020-01-05 10:11:12.123",
    "2020-01-05 10:11:12.123456789", "2020-01-05 10:11:12.1234567890123", "0001-01-01", "9999-12-31 23:59:59.999",
    "2020-02-29", "2021-02-29", "2020-13-01", "2020-00-10", "2020-01-32", "2020-04-31 00:00:00",
    "2020-01-05 24:00:00", "2020-01-05 23:60:00", "2020-01-05 23:59:60", "2020-01-05T10:11:12",
    "2020-01-05 10:11:12Z", "2020-01-05 10:11:12+02:00", "2020-01-05 10:11:12.", "2020-01-05 10:11",
    "2020-01-05 10:11:1x", "2020-1-5", "05/01/2020", "01/05/2020 10:11:12 PM", " 2020-01-05", "2020-01-05 ",
    "2020/01/05 10:11:12", "\xef\xbc\x92\xef\xbc\x90\xef\xbc\x92\xef\xbc\x90-01-05", "2020-01-05\xc2\xa0" "10:11:12",
    "1900-01-01", "1900-01-01 00:00:00", "1899-12-30", "NULL", "n/a", "0000-00-00 00:00:00.0", "00-00-0000",
    "0000-00-00 00:00:00", "abc", "12:30:00", "2020-01-05 10:11:12 AM", "20200105",
};

class WriterValueBinderDateTest : public ::testing::TestWithParam<TFieldType>
{
};

TEST_P(WriterValueBinderDateTest, BindsWhatTheParserMakesOfEachText)
{
    for (const char *date : DateTexts) {
        // Each text gets a fresh target and a fresh reference, so neither carries what it made of
        // an earlier text.
        const QString text = QString::fromUtf8(date);
        SCOPED_TRACE(date);
        TOneFieldBinder target(QStringLiteral("Sqlite"));
        // This SQLite field has no chosen format, so it keeps standard-form dates: the binder's
        // path that skips the parser is the one under test.
        ASSERT_TRUE(target.Creator().KeepsRealStandardDates(QStringLiteral("f")));
        const TBoundDate bound = BindDate(target, GetParam(), text);
        TOneFieldBinder reference(QStringLiteral("Sqlite"));
        ExpectSameDate(bound, ParsedDate(reference, text));
    }
}

// One run for each date field type, named by FieldTypeName.
INSTANTIATE_TEST_SUITE_P(DateTypes, WriterValueBinderDateTest,
                         ::testing::Values(ftDate, ftTime, ftDateTime, ftTimeStamp, ftTimeStampOffset),
                         [](const auto &info) { return FieldTypeName(info.param).toStdString(); });

struct TKeepsCase
{
    const char *Kind;
    const char *Format; // nullptr: the first format the kind offers
    bool Keeps;
};

TEST(WriterValueBinderDateFormatTest, OnlyAFieldWithoutAChosenFormatKeepsStandardFormDates)
{
    const TKeepsCase cases[] = {
        {"Sqlite", "", true},
        {"Sqlite", nullptr, false},
        {"Sqlite", "Detect Per Record", false},
        {"Sqlite", "Auto Detect", false},
        {"Postgres", "", false},
        {"Oracle", "", false},
    };
    for (const TKeepsCase &c : cases) {
        SCOPED_TRACE(std::string(c.Kind) + " / " + (c.Format ? c.Format : "first format"));
        TOneFieldBinder target(QString::fromLatin1(c.Kind));
        // With no format given, the case takes the first target format the kind offers.
        const QString format =
            c.Format ? QString::fromLatin1(c.Format) : target.Table.DateParser()->TargetFormats().value(0);
        // That first format must exist.
        ASSERT_TRUE(c.Format || !format.isEmpty());
        target.Table.DateFormats.SetValue(QStringLiteral("f"), format);
        // Only the SQLite case with an empty format keeps standard-form dates.
        EXPECT_EQ(target.Creator().KeepsRealStandardDates(QStringLiteral("f")), c.Keeps);
        // Either way, a standard-form date comes out as the parser makes it.
        for (const QString &text : {QStringLiteral("2020-01-05 10:11:12.5"), QStringLiteral("2021-02-29")}) {
            SCOPED_TRACE(text.toStdString());
            // Fractional seconds, and a February 29 in a year that is not a leap year.
            const TBoundDate bound = BindDate(target, ftTimeStamp, text);
            TOneFieldBinder reference(QString::fromLatin1(c.Kind));
            reference.Table.DateFormats.SetValue(QStringLiteral("f"), format);
            ExpectSameDate(bound, ParsedDate(reference, text));
        }
    }
}

} // namespace
