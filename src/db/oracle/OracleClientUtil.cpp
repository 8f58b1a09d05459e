/*
 * Normalises an Oracle identifier: it trims the name, strips one enclosing pair of double quotes
 * and un-doubles inner quotes, so "My""Tab" becomes My"Tab, while "a"."b" stays as trimmed.
 */
#include "db/oracle/OracleClientUtil.h"

#include <QRegularExpression>

QString TrimDequote(const QString &name)
{
    static const QRegularExpression quoted(QStringLiteral(R"re(^"((?:[^"]|"")*)"$)re"));
    const QString trimmed = name.trimmed();
    const QRegularExpressionMatch match = quoted.match(trimmed);
    if (!match.hasMatch())
        return trimmed;
    QString inner = match.captured(1);
    inner.replace(QLatin1String("\"\""), QLatin1String("\""));
    return inner;
}
