// Which values kept in files a database writer binds as streams: a text
// into a text large object, bytes into a blob, each kind's large-object
// types included; every other pairing, and a field whose NULLIF text could
// be the value, leaves the parameter to the text rules.
#include "db/access/DbLargeValue.h"
#include "db/access/DbParam.h"
#include "support/OneFieldBinder.h"

#include <gtest/gtest.h>

namespace {

struct TStreamCase
{
    TFieldType Target;
    TDbLargeValue::TKind Kind;
    bool Streamed;
    TFieldType StreamType; // when streamed
};

void PrintTo(const TStreamCase &c, std::ostream *out)
{
    *out << (c.Kind == TDbLargeValue::lvText ? "text into " : "bytes into ") << FieldTypeName(c.Target).toStdString();
}

std::shared_ptr<TDbLargeValue> Value(TDbLargeValue::TKind kind)
{
    auto value = std::make_shared<TDbLargeValue>(kind);
    const QByteArray raw("a\0b\"c\r\n", 8);
    value->append(raw.constData(), raw.size());
    value->finish();
    return value;
}

class WriterValueBinderStreamTest : public ::testing::TestWithParam<TStreamCase>
{
protected:
    bool Bind(TFieldType target, const TDbLargeValue &value, TDbParam &param)
    {
        return m_binder.For(target).BindStream(0, param, value);
    }

    enginetest::TOneFieldBinder m_binder;
};

TEST_P(WriterValueBinderStreamTest, StreamsOnlyWhatGoesUnchangedIntoALargeObject)
{
    const TStreamCase &c = GetParam();
    const auto value = Value(c.Kind);
    TDbParam param;
    EXPECT_EQ(Bind(c.Target, *value, param), c.Streamed);
    if (!c.Streamed) {
        EXPECT_FALSE(param.hasStream());
        EXPECT_TRUE(param.isNull());
        return;
    }
    ASSERT_TRUE(param.hasStream());
    EXPECT_EQ(param.dataType(), c.StreamType);
    EXPECT_EQ(param.stream()->readAll(), value->openReader()->readAll());
    EXPECT_EQ(value->wholeReads(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Pairings, WriterValueBinderStreamTest,
    ::testing::Values(TStreamCase{ftMemo, TDbLargeValue::lvText, true, ftWideMemo},
                      TStreamCase{ftWideMemo, TDbLargeValue::lvText, true, ftWideMemo},
                      TStreamCase{ftOraClob, TDbLargeValue::lvText, true, ftWideMemo},
                      TStreamCase{ftFmtMemo, TDbLargeValue::lvText, true, ftWideMemo},
                      TStreamCase{ftBlob, TDbLargeValue::lvBytes, true, ftBlob},
                      TStreamCase{ftOraBlob, TDbLargeValue::lvBytes, true, ftOraBlob},
                      TStreamCase{ftGraphic, TDbLargeValue::lvBytes, true, ftGraphic},
                      // A blob's text is one character per byte: into a
                      // text it is converted, and a text into a blob too.
                      TStreamCase{ftOraClob, TDbLargeValue::lvBytes, false, ftUnknown},
                      TStreamCase{ftBlob, TDbLargeValue::lvText, false, ftUnknown},
                      // Binary columns of fixed size take hexadecimal texts.
                      TStreamCase{ftVarBytes, TDbLargeValue::lvBytes, false, ftUnknown},
                      TStreamCase{ftWideString, TDbLargeValue::lvText, false, ftUnknown},
                      TStreamCase{ftString, TDbLargeValue::lvText, false, ftUnknown},
                      TStreamCase{ftInteger, TDbLargeValue::lvText, false, ftUnknown}));

class WriterValueBinderNullIfTest : public WriterValueBinderStreamTest
{
};

TEST_F(WriterValueBinderNullIfTest, ANullIfTextOfTheValuesLengthLeavesItToTheTextRules)
{
    const auto value = Value(TDbLargeValue::lvText);
    TDbParam param;
    m_binder.Table.NullIfs.SetValue(QStringLiteral("f"), QStringLiteral("1234"));
    EXPECT_FALSE(Bind(ftMemo, *value, param));
    m_binder.Table.NullIfs.SetValue(QStringLiteral("f"), QStringLiteral("12345"));
    EXPECT_TRUE(Bind(ftMemo, *value, param));
}

} // namespace
