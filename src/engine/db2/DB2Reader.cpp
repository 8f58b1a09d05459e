#include "engine/db2/DB2Reader.h"

#include "db/db2/DB2RecordCounter.h"

TDB2Reader::TDB2Reader() : m_counter(std::make_unique<TDB2RecordCounter>()) {}

TDB2Reader::~TDB2Reader() = default;

void TDB2Reader::SetConnection(TDbConnection *connection)
{
    TUniDBReader::SetConnection(connection);
    m_counter->SetConnection(connection);
    m_countByCounter = connection && m_counter->IsVersion6();
}

void TDB2Reader::CalcRecordCount()
{
    qint64 count = -1;
    if (!m_countByCounter && CountByStatement(count)) {
        RecordCount = count;
        return;
    }
    // A failed count is unknown (-1), never 0: the loop then reads to the
    // end of the cursor and progress shows rows without a percentage.
    RecordCount = m_counter->TryCountRows(SqlText, count) ? count : -1;
}
