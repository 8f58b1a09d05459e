/*
 * Reads and writes logon settings as command-line "name=value" lines. Lookups scan the lines in
 * order and match the text before the first "=" without regard to case. The bool helpers convert
 * between text and flags in both directions.
 */
#include "db/LogonParamUtil.h"

namespace LogonParamUtil {

QString ParamValue(const QStringList &params, const QString &name)
{
    for (const QString &line : params) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        // The name part is trimmed before the compare, so " Host =x" matches "host". The first
        // matching line wins and later duplicates are ignored.
        if (line.left(equals).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(equals + 1).trimmed();
    }
    return QString();
}

QString ParamValueOr(const QStringList &params, const QString &preferred, const QString &fallback)
{
    const QString value = ParamValue(params, preferred);
    // An empty value counts as missing: "User=" with a fallback "Login=bob" gives "bob".
    return value.isEmpty() ? ParamValue(params, fallback) : value;
}

QString CmdLineParam(const QString &name, const QString &value)
{
    return QLatin1Char(' ') + name + QStringLiteral("=\"") + value + QLatin1Char('"');
}

bool TextToBool(const QString &text, bool defaultValue)
{
    const QString trimmed = text.trimmed();
    if (trimmed.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (trimmed.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    // Unlike FlagTextToBool, other text gives the default: "yes" with a default of true returns
    // true.
    bool isNumber = false;
    const qlonglong number = trimmed.toLongLong(&isNumber);
    return isNumber ? number != 0 : defaultValue;
}

QString BoolToText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace LogonParamUtil
