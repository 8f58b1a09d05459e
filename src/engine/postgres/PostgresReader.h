#pragma once

#include "engine/UniDBReader.h"

#include <functional>
#include <memory>

// The PostgreSQL reader. Without declare/fetch the ODBC driver loads a whole
// result into memory before the first row; with it, and on the logon's own
// connection, the first commit of a target on that connection closes the
// cursor. So it reads through a connection of its own in declare/fetch
// mode: a server-side cursor fetched GetFetchRows() rows at a time, memory
// flat whatever the table's size, untouched by the target's commits.
// The connection takes the logon's session settings (its search path); it
// is not used while the logon is inside a transaction of its own, whose
// changes it would not see. Should it not open, or refuse the statement (a
// table of the logon's own session), the logon's connection reads.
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
    void OpenOnOwnConnectionElseLogon(const std::function<void()> &open);
    void UseOwnConnection();

    TDbConnection *m_logon = nullptr;
    std::unique_ptr<TDbConnection> m_own;
    int m_ownFetchRows = 0;
};
