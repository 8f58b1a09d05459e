/*
 * Reads rows through an access-layer connection. Open runs SqlText as a script whose data set is
 * the shared query, and the rows are then read through that query. OpenFirst instead opens the
 * query directly on a statement limited by the dialect helper, except for Query items, which go
 * through Open. Both fill FieldNames when empty and count rows with a separate count statement,
 * and Open throws unless SetConnection came first.
 */
#include "engine/UniDBReader.h"

#include "app/AppException.h"
#include "app/Log.h"
#include "app/Logger.h"
#include "db/DBHelper.h"
#include "db/access/DbConnection.h"
#include "db/access/DbQuery.h"
#include "db/access/DbScript.h"

namespace {

TLogger *Global()
{
    return TLog::GetLogger();
}

} // namespace

TUniDBReader::TUniDBReader() : m_query(std::make_unique<TDbQuery>()), m_script(std::make_unique<TDbScript>())
{
    m_query->setFetchSize(m_fetchRows);
    m_script->setDataSet(m_query.get());
    // Each failing statement is logged with its text and message, as debug to the default logger
    // and as an error to the cmdline logger, and answered with eaFail.
    m_script->setOnError([](const TSqlScriptSplitter::TStatement &statement, const DbException &error) {
        const QString text = statement.sql + QStringLiteral("\r\n") + error.message();
        Global()->Debug(QStringLiteral("Script Error: ") + text);
        TLog::GetLogger(QStringLiteral("cmdline"))->Error(QStringLiteral("Run sql error: ") + text);
        return TDbScript::eaFail;
    });
}

TUniDBReader::~TUniDBReader() = default;

void TUniDBReader::SetConnection(TDbConnection *connection)
{
    m_connection = connection;
    m_query->setConnection(connection);
    m_script->setConnection(connection);
    // A new helper is made on every call; a null connection leaves none, and OpenFirst then runs
    // the statement unlimited.
    m_helper = connection ? TDBHelper::CreateForKind(connection->providerName()) : nullptr;
}

void TUniDBReader::SetFetchRows(int rows)
{
    m_fetchRows = rows > 0 ? rows : 1;
    m_query->setFetchSize(m_fetchRows);
}

void TUniDBReader::Open()
{
    Global()->Debug(QStringLiteral("TUniDBReader.Open"));
    Global()->Debug(SqlText);
    m_query->close();
    m_query->setFetchSize(m_fetchRows);
    RunSqlAsScript();
    TakeFieldNames();
    CalcRecordCount();
    RowNumber = 1;
}

void TUniDBReader::RunSqlAsScript()
{
    if (!m_connection)
        throw AppException(QStringLiteral("TUniDBReader.Open: no connection"));
    m_script->setSql(SqlText);
    m_script->execute();
}

void TUniDBReader::TakeFieldNames()
{
    // Names set before opening are kept; Close clears them, so the next open reads them again.
    if (FieldNames.isEmpty() && m_query->active())
        FieldNames = m_query->fieldNames();
}

void TUniDBReader::OpenFirst(int rows)
{
    if (ItemType == QLatin1String("Query")) {
        Open();
        return;
    }
    // SqlText itself is replaced, so the row count and any later open use the limited statement.
    if (m_helper)
        SqlText = m_helper->LimitRows(SqlText, rows);
    Global()->Debug(QStringLiteral("TUniDBReader.OpenFirst"));
    Global()->Debug(SqlText);
    m_query->close();
    m_query->setParamCheck(false);
    m_query->setFetchSize(m_fetchRows);
    m_query->setSql(SqlText);
    m_query->open();
    TakeFieldNames();
    CalcRecordCount();
}

void TUniDBReader::Close()
{
    FieldNames.clear();
    m_query->close();
    RecordCount = 0;
}

void TUniDBReader::GotoIndex(qint64 index)
{
    Global()->Debug(QStringLiteral("TUniDBReader.GotoIndex, param index: %1, self index: %2, RecNo: %3")
                        .arg(index)
                        .arg(RowNumber)
                        .arg(m_query->rowNumber()));
    // Only a move to row 1 away from row 1 checks the query state; the loop moves forward only, so
    // from row 1 index 5 calls Next four times unless the end comes first, and a smaller index
    // stays put.
    if (index == 1 && RowNumber != 1) {
        if (!m_query->active())
            throw AppException(QStringLiteral("Query is not active"));
        if (m_query->eof())
            throw AppException(QStringLiteral("Query is end"));
    }
    while (RowNumber < index && HasNext())
        Next();
}

bool TUniDBReader::HasNext()
{
    return m_query->active() && !m_query->eof();
}

void TUniDBReader::Next()
{
    ++RowNumber;
    m_query->next();
}

QString TUniDBReader::GetFieldName(int index) const
{
    // An open query names its own fields; otherwise the stored names answer, with an empty text
    // for an index out of range.
    return m_query->active() ? m_query->field(index).name : FieldNames.value(index);
}

QString TUniDBReader::GetValue(int index)
{
    // A null text stands for NULL, an empty one for an empty value: writers
    // keep the difference. Drivers answer an empty text for NULL, so only
    // an empty text needs the question.
    QString text = m_query->text(index);
    if (!text.isEmpty())
        return text;
    if (m_query->isNull(index))
        return QString();
    // An empty text that is not NULL is made non-null, so writers do not take it for NULL.
    if (text.isNull())
        text = QLatin1String("");
    return text;
}

std::shared_ptr<const TDbLargeValue> TUniDBReader::GetLargeValue(int index)
{
    return m_query->largeValue(index);
}

void TUniDBReader::CalcRecordCount()
{
    qint64 count = -1;
    RecordCount = CountByStatement(count) ? count : -1;
}

bool TUniDBReader::CountByStatement(qint64 &count)
{
    const QString statement = QStringLiteral("select count(1) from (") + SqlText + QStringLiteral(") a");
    // A separate query on the same connection leaves the reader's open query where it is.
    TDbQuery counter(m_connection);
    counter.setParamCheck(false);
    try {
        counter.setSql(statement);
        counter.open();
        bool ok = false;
        // No row gives 0; a text that does not read as a number is thrown and caught below, so it
        // answers false like a failing statement.
        count = counter.eof() ? 0 : counter.text(0).trimmed().toLongLong(&ok);
        counter.close();
        if (ok)
            return true;
        throw AppException(QStringLiteral("the count is not a number"));
    } catch (const std::exception &error) {
        Global()->Debug(QStringLiteral("count query error: ") + statement + QStringLiteral("\r\n") +
                        QString::fromUtf8(error.what()));
        return false;
    }
}
