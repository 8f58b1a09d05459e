// Whole numbers into a big-integer field: digits are read exactly, and
// whatever is not a run of digits is read as before (a sign, the largest
// values, decimals, exponents).
#include "db/access/DbParam.h"
#include "support/OneFieldBinder.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

struct TNumberCase
{
    const char *Text;
    TDbValue Expected;
};

void PrintTo(const TNumberCase &c, std::ostream *out)
{
    *out << '"' << c.Text << '"';
}

class WriterValueBinderNumberTest : public ::testing::TestWithParam<TNumberCase>
{
protected:
    enginetest::TOneFieldBinder m_binder;
};

void ExpectBound(const TDbValue &bound, const TDbValue &expected)
{
    ASSERT_EQ(bound.kind(), expected.kind());
    switch (expected.kind()) {
    case TDbValue::vkInt64: EXPECT_EQ(bound.asInt64(), expected.asInt64()); break;
    case TDbValue::vkDouble: EXPECT_EQ(bound.asDouble(), expected.asDouble()); break;
    case TDbValue::vkNull: break;
    default: EXPECT_EQ(bound.asText(), expected.asText()); break;
    }
}

// As a field's first value (its number form is found from it) and after a
// plain number (the field's numbers are plain, and plain decimals take the
// short way): the same value either way.
TEST_P(WriterValueBinderNumberTest, BindsTheValueOfTheText)
{
    const QString text = QString::fromUtf8(GetParam().Text);
    TDbParam param;
    TWriterValueBinder &binder = m_binder.For(ftLargeint);
    binder.Bind(0, param, text, nullptr);
    ExpectBound(param.value(), GetParam().Expected);

    enginetest::TOneFieldBinder plainField;
    TWriterValueBinder &afterPlain = plainField.For(ftLargeint);
    afterPlain.Bind(0, param, QStringLiteral("10.5"), nullptr);
    param.clear();
    afterPlain.Bind(0, param, text, nullptr);
    ExpectBound(param.value(), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, WriterValueBinderNumberTest,
    ::testing::Values(TNumberCase{"0", TDbValue::int64(0)}, TNumberCase{"-0", TDbValue::int64(0)},
                      TNumberCase{"007", TDbValue::int64(7)}, TNumberCase{"-42", TDbValue::int64(-42)},
                      TNumberCase{"123456789012345678", TDbValue::int64(123456789012345678)},
                      TNumberCase{"-123456789012345678", TDbValue::int64(-123456789012345678)},
                      TNumberCase{"9223372036854775807", TDbValue::int64(std::numeric_limits<qint64>::max())},
                      TNumberCase{"-9223372036854775808", TDbValue::int64(std::numeric_limits<qint64>::min())},
                      TNumberCase{"+5", TDbValue::int64(5)}, TNumberCase{" 12 ", TDbValue::int64(12)},
                      TNumberCase{"(5)", TDbValue::int64(5)}, TNumberCase{"N/A", TDbValue::null(ftLargeint)},
                      TNumberCase{"12.5", TDbValue::float64(12.5)}, TNumberCase{"-0012.50", TDbValue::float64(-12.5)},
                      TNumberCase{"1e3", TDbValue::float64(1000)},
                      TNumberCase{"1234567890123456.5", TDbValue::text(QStringLiteral("1234567890123456.5"))},
                      TNumberCase{"-", TDbValue::null(ftLargeint)},
                      // Beyond 64 bits: the digits go on as text rather than rounded.
                      TNumberCase{"99999999999999999999", TDbValue::text(QStringLiteral("99999999999999999999"))}));

} // namespace
