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

TEST_P(WriterValueBinderNumberTest, BindsTheValueOfTheText)
{
    TDbParam param;
    m_binder.For(ftLargeint).Bind(0, param, QString::fromUtf8(GetParam().Text), nullptr);
    const TDbValue &bound = param.value();
    const TDbValue &expected = GetParam().Expected;
    ASSERT_EQ(bound.kind(), expected.kind());
    switch (expected.kind()) {
    case TDbValue::vkInt64: EXPECT_EQ(bound.asInt64(), expected.asInt64()); break;
    case TDbValue::vkDouble: EXPECT_EQ(bound.asDouble(), expected.asDouble()); break;
    case TDbValue::vkNull: break;
    default: EXPECT_EQ(bound.asText(), expected.asText()); break;
    }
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
                      TNumberCase{"12.5", TDbValue::float64(12.5)}, TNumberCase{"1e3", TDbValue::float64(1000)},
                      TNumberCase{"-", TDbValue::null(ftLargeint)},
                      // Beyond 64 bits: the digits go on as text rather than rounded.
                      TNumberCase{"99999999999999999999", TDbValue::text(QStringLiteral("99999999999999999999"))}));

} // namespace
