#pragma once

#include "engine/UniDBReader.h"

class TDB2RecordCounter;

// The DB2 reader: servers of version 6 cannot count a result through a
// wrapping statement of the generic form, so the DB2 counter counts there.
class TDB2Reader : public TUniDBReader
{
public:
    TDB2Reader();
    ~TDB2Reader() override;

    void SetConnection(TDbConnection *connection) override;

protected:
    void CalcRecordCount() override;

private:
    std::unique_ptr<TDB2RecordCounter> m_counter;
    bool m_countByCounter = false;
};
