/*
 * Reads a declared column type into a rule. Parse trims the declaration, takes the lower-case name
 * before "(" as the type name, and takes the comma-separated texts between the first "(" and the
 * next ")" as arguments. It then tries integer, exact, date/time and text names, in that order; a
 * name that matches none of them stays Other.
 */
#include "engine/TargetColumnRule.h"

#include <QStringList>

namespace {

// The comparison is exact and case-sensitive, so callers pass lower-case names.
bool NameIsOneOf(const QString &name, std::initializer_list<const char *> names)
{
    for (const char *candidate : names) {
        if (name == QLatin1String(candidate))
            return true;
    }
    return false;
}

int IntegerBits(const QString &name)
{
    if (NameIsOneOf(name, {"smallint", "int2", "smallserial"}))
        return 16;
    if (NameIsOneOf(name, {"integer", "int", "int4", "serial", "mediumint"}))
        return 32;
    if (NameIsOneOf(name, {"bigint", "int8", "bigserial"}))
        return 64;
    return 0;
}

bool IsTextName(const QString &name)
{
    return name.contains(QLatin1String("char")) || name.contains(QLatin1String("graphic"))
        || NameIsOneOf(name, {"text", "string", "clob", "nclob", "dbclob", "long", "bpchar"});
}

bool IsExactName(const QString &name)
{
    return NameIsOneOf(name, {"numeric", "decimal", "dec", "number"});
}

bool IsDateTimeName(const QString &name)
{
    return name.startsWith(QLatin1String("date")) || name.startsWith(QLatin1String("time"));
}

// "30 char" -> 30 and Characters.
int ArgumentNumber(const QString &argument, TTargetColumnRule::TLengthUnit *unit)
{
    // Only the first word's number and the second word's unit are used: "30 byte" gives 30 and
    // Bytes, "30" leaves the unit as it was, and a non-number such as "max" gives 0, which reads
    // as unlimited.
    const QStringList words = argument.simplified().split(QLatin1Char(' '));
    if (unit && words.size() > 1)
        *unit = words.at(1) == QLatin1String("char") ? TTargetColumnRule::Characters : TTargetColumnRule::Bytes;
    return words.value(0).toInt();
}

} // namespace

QString TTargetColumnRule::TypeName() const
{
    const QString lower = DeclaredType.trimmed().toLower();
    const qsizetype open = lower.indexOf(QLatin1Char('('));
    // simplified drops the blank before "(" and collapses inner blanks: "Character  Varying (20)"
    // gives "character varying".
    return (open < 0 ? lower : lower.left(open)).simplified();
}

TTargetColumnRule TTargetColumnRule::Parse(const QString &name, const QString &declaredType, bool notNull)
{
    TTargetColumnRule rule;
    rule.Name = name;
    rule.DeclaredType = declaredType.trimmed();
    rule.NotNull = notNull;
    const QString typeName = rule.TypeName();
    const QString lower = rule.DeclaredType.toLower();
    const qsizetype open = lower.indexOf(QLatin1Char('('));
    const qsizetype close = lower.indexOf(QLatin1Char(')'), open + 1);
    // Without both brackets there are no arguments; "numeric(12, 2)" gives "12" and " 2", which
    // ArgumentNumber trims.
    const QStringList arguments =
        open < 0 || close < 0 ? QStringList() : lower.mid(open + 1, close - open - 1).split(QLatin1Char(','));
    // The assignment stores the width in the condition itself; Bits stays 0 for every other
    // family.
    if ((rule.Bits = IntegerBits(typeName)) > 0) {
        rule.Family = Integer;
    } else if (IsExactName(typeName)) {
        rule.Family = Exact;
        rule.Precision = arguments.isEmpty() ? 0 : ArgumentNumber(arguments.at(0), nullptr);
        rule.Scale = arguments.size() > 1 ? ArgumentNumber(arguments.at(1), nullptr) : 0;
    } else if (IsDateTimeName(typeName)) {
        // Arguments such as the 6 of "timestamp(6)" are not kept.
        rule.Family = DateTime;
    } else if (IsTextName(typeName)) {
        rule.Family = Text;
        rule.Length = arguments.isEmpty() ? 0 : ArgumentNumber(arguments.at(0), &rule.Unit);
        // A bare "char" or "character" holds one character.
        if (arguments.isEmpty() && NameIsOneOf(typeName, {"char", "character", "nchar"}))
            rule.Length = 1;
    }
    return rule;
}
