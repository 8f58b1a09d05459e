#pragma once

#include "engine/UniDBReader.h"

#include <memory>

// The PostgreSQL reader. Without declare/fetch the ODBC driver loads a whole
// result into memory before the first row; with it, and on the logon's own
// connection, the first commit of a target on that connection closes the
// cursor. So it reads through a connection of its own in declare/fetch
// mode: a server-side cursor fetched GetFetchRows() rows at a time, memory
// flat whatever the table's size, untouched by the target's commits.
// Should that connection not open, it reads through the logon's.
class TPostgresReader : public TUniDBReader
{
public:
    TPostgresReader();
    ~TPostgresReader() override;

    void SetConnection(TDbConnection *connection) override;
    void Open() override;
    void OpenFirst(int rows) override;

    // The connection the rows come through.
    TDbConnection *ReadingConnection() const { return GetConnection(); }

private:
    void UseOwnConnection();
    QString DeclareFetchConnectString() const;

    TDbConnection *m_logon = nullptr;
    std::unique_ptr<TDbConnection> m_own;
    int m_ownFetchRows = 0;
};
