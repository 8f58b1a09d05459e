/*
 * Holds the regular-expression blocks for date patterns, each built once, on first use, into a
 * function-local static list. AllBlocks copies the named blocks and adds TZ_REG and AMPM_REG.
 * Expand inserts the blocks into a template by plain text replacement.
 */
#include "formats/DatePatternBlocks.h"

namespace DatePatternBlocks {

namespace {

// The character classes [1|2] and [+|-] also admit a literal "|"; they are
// kept as they are because the detection results depend on them.
QList<TPatternBlock> BuildNamedBlocks()
{
    // MONTH_W_REG can match empty text, HOUR_REG admits 24 and DAY_REG admits 0 and 00.
    return {
        {QStringLiteral("YEAR_4_REG"), QStringLiteral(R"((\d{4}))")},
        {QStringLiteral("YEAR_2_REG"), QStringLiteral(R"((\d{2}))")},
        {QStringLiteral("MONTH_D_REG"), QStringLiteral(R"((1[0-2]|0?[0-9]))")},
        {QStringLiteral("MONTH_D_2_REG"), QStringLiteral(R"((1[0-2]|0[0-9]))")},
        {QStringLiteral("MONTH_W_REG"), QStringLiteral(R"(([^\d\s\-\\]*))")},
        {QStringLiteral("DAY_REG"), QStringLiteral(R"(([1|2][0-9]|3[0-1]|0?[0-9]))")},
        {QStringLiteral("DAY_2_REG"), QStringLiteral(R"(([1|2][0-9]|3[0-1]|0[0-9]))")},
        {QStringLiteral("HOUR_REG"), QStringLiteral(R"((2[0-4]|1[0-9]|0?[0-9]))")},
        {QStringLiteral("MINUTE_REG"), QStringLiteral(R"(([0-5]?[0-9]))")},
        {QStringLiteral("SECOND_REG"), QStringLiteral(R"((0?[0-9]|[1-5][0-9]))")},
        {QStringLiteral("F3_REG"), QStringLiteral(R"((\d{3}))")},
        {QStringLiteral("F6_REG"), QStringLiteral(R"((\d{6}))")},
        {QStringLiteral("F7_REG"), QStringLiteral(R"((\d{7}))")},
        {QStringLiteral("F9_REG"), QStringLiteral(R"((\d{9}))")},
    };
}

QList<TPatternBlock> BuildAllBlocks()
{
    QList<TPatternBlock> blocks = NamedBlocks();
    blocks.append({QStringLiteral("TZ_REG"), TimeZoneExpression()});
    blocks.append({QStringLiteral("AMPM_REG"), QStringLiteral(R"(([^\d\s]*))")});
    return blocks;
}

} // namespace

const QList<TPatternBlock> &NamedBlocks()
{
    static const QList<TPatternBlock> blocks = BuildNamedBlocks();
    return blocks;
}

const QList<TPatternBlock> &AllBlocks()
{
    static const QList<TPatternBlock> blocks = BuildAllBlocks();
    return blocks;
}

const QString &TimeZoneExpression()
{
    // Only the hour is required, so a bare "5" matches. The block holds two capture groups and has
    // no outer group.
    static const QString expression = QStringLiteral(R"([+|-]?(2[0-4]|1[0-9]|0?[0-9]):?([0-5]?[0-9])?)");
    return expression;
}

QString Expand(const QString &patternTemplate)
{
    QString pattern = patternTemplate;
    // Replaces every occurrence of each name, and names that match no block stay as typed. The
    // quantifiers such as {4} name no block, so an inserted expression is never expanded again.
    for (const TPatternBlock &block : AllBlocks())
        pattern.replace(QLatin1Char('{') + block.Name + QLatin1Char('}'), block.Expression);
    return pattern;
}

} // namespace DatePatternBlocks
