#include "SessionSides.h"

#include "db/access/DbQuery.h"
#include "db/access/DbScript.h"

namespace sessiontest {

void TSessionSide::Execute(const QString &sql) const
{
    TDbScript script(&Connection());
    script.setSql(sql);
    script.execute();
}

QStringList TSessionSide::Rows(const QString &sql) const
{
    TDbQuery query(&Connection());
    query.setParamCheck(false);
    query.setSql(sql);
    query.open();
    QStringList rows;
    for (; !query.eof(); query.next()) {
        QStringList values;
        for (int i = 0; i < query.fieldCount(); ++i)
            values << (query.isNull(i) ? QStringLiteral("<null>") : query.text(i));
        rows << values.join(QLatin1Char('|'));
    }
    return rows;
}

} // namespace sessiontest
