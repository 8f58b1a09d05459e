#pragma once

#include <QList>
#include <QString>

// The sub-expressions every date detection pattern is built from. A pattern
// is written as a template in which "{NAME}" stands for the block of that
// name.
namespace DatePatternBlocks {

struct TPatternBlock
{
    QString Name;
    QString Expression;
};

// YEAR_4_REG ... F9_REG: the blocks the date format parser lists by name.
const QList<TPatternBlock> &NamedBlocks();

// The named blocks plus TZ_REG and AMPM_REG.
const QList<TPatternBlock> &AllBlocks();

// TZ_REG: an optional sign, an hour and optional minutes.
const QString &TimeZoneExpression();

// The template with every "{NAME}" replaced by its block.
QString Expand(const QString &patternTemplate);

} // namespace DatePatternBlocks
