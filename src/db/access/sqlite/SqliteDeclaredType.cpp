#include "db/access/sqlite/SqliteDeclaredType.h"

#include "app/PatternUtil.h"

#include <QRegularExpressionMatch>

namespace {

bool contains(const QString &text, const char *part)
{
    return text.contains(QLatin1String(part));
}

bool isOneOf(const QString &text, std::initializer_list<const char *> names)
{
    for (const char *name : names)
        if (text == QLatin1String(name))
            return true;
    return false;
}

} // namespace

TSqliteDeclaredType TSqliteDeclaredType::parse(const QString &declaration, bool wideText)
{
    TSqliteDeclaredType type;
    const QRegularExpressionMatch match =
        PatternUtil::compiled(QStringLiteral(R"(^\s*([^(]*?)\s*(?:\(\s*([+-]?\d+)\s*(?:,\s*([+-]?\d+)\s*)?\))?\s*$)"))
            .match(declaration);
    if (match.hasMatch()) {
        type.m_baseName = match.captured(1).simplified().toLower();
        if (match.hasCaptured(2))
            type.m_length = match.captured(2).toInt();
        if (match.hasCaptured(3))
            type.m_scale = match.captured(3).toInt();
    } else {
        // Anything SQLite accepted but we cannot split ("varchar(max)"):
        // keep the whole text as the name and let the affinity rules decide.
        type.m_baseName = declaration.simplified().toLower();
    }
    type.classify(wideText);
    return type;
}

bool TSqliteDeclaredType::isTextOrBinary() const
{
    return IsLargeObjectFieldType(m_fieldType) || IsBinaryFieldType(m_fieldType) || m_fieldType == ftString
        || m_fieldType == ftWideString || m_fieldType == ftFixedChar || m_fieldType == ftFixedWideChar;
}

void TSqliteDeclaredType::classify(bool wideText)
{
    const QString &name = m_baseName;
    const TFieldType memo = wideText ? ftWideMemo : ftMemo;
    if (name.isEmpty())
        m_fieldType = memo; // no declaration: any value, of any length
    else if (isOneOf(name, {"boolean", "bool", "bit"}))
        m_fieldType = ftBoolean;
    else if (isOneOf(name, {"date"}))
        m_fieldType = ftDate;
    else if (isOneOf(name, {"time", "time without time zone"}))
        m_fieldType = ftTime;
    else if (isOneOf(name, {"datetime", "smalldatetime"}))
        m_fieldType = ftDateTime;
    else if (isOneOf(name, {"timestamptz", "timestamp with time zone", "datetimeoffset"}))
        m_fieldType = ftTimeStampOffset;
    else if (name.startsWith(QLatin1String("timestamp")))
        m_fieldType = ftTimeStamp;
    else if (isOneOf(name, {"tinyint", "smallint", "int2"}))
        m_fieldType = ftSmallint;
    else if (isOneOf(name, {"int", "int4", "mediumint"}))
        m_fieldType = ftInteger;
    // INTEGER holds 64-bit values in SQLite (rowids among them).
    else if (contains(name, "int"))
        m_fieldType = ftLargeint;
    else if (isOneOf(name, {"numeric", "decimal", "number", "money"}))
        m_fieldType = ftBCD;
    else if (contains(name, "real") || contains(name, "floa") || contains(name, "doub"))
        m_fieldType = ftFloat;
    else if (isOneOf(name, {"binary"}))
        m_fieldType = m_length > 0 ? ftBytes : ftBlob;
    else if (isOneOf(name, {"varbinary", "binary varying"}))
        m_fieldType = m_length > 0 ? ftVarBytes : ftBlob;
    else if (contains(name, "blob") || isOneOf(name, {"bytea", "image", "longvarbinary"}))
        m_fieldType = ftBlob;
    else if (isOneOf(name, {"char", "character", "nchar", "native character"}))
        m_fieldType = wideText ? ftFixedWideChar : ftFixedChar;
    // "varchar" and its kin with a length; without one they are unbounded.
    else if (contains(name, "char") && m_length > 0)
        m_fieldType = wideText ? ftWideString : ftString;
    else if (contains(name, "char") || contains(name, "clob") || contains(name, "text"))
        m_fieldType = memo;
    // SQLite gives other names NUMERIC affinity, but such columns ("json",
    // "uuid", "xml") mostly hold text, which a number type would lose.
    else
        m_fieldType = memo;
}
