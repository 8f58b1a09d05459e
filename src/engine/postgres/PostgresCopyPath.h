#pragma once

#include "engine/BulkWritePath.h"
#include "engine/postgres/PostgresCopyConnection.h"

#include <QByteArray>
#include <memory>
#include <vector>

class TDbConnection;
class TDbQuery;

// Inserts through the server's COPY on a libpq session of its own: each
// batch is copied and committed in one transaction of that session, so the
// rows it reports written are already kept (Committed). A refused COPY is
// retried in parts, each under a savepoint: the rows before the line the
// server names go in again, that line is set aside, the rest follows; with
// no line named, the whole part is set aside. The rows set aside then run
// through the writer's own statement as an array, after the commit, so
// each gets the very message, and the same outcome, its statement gives
// alone (the array path searches a failed array down to single rows).
//
// Before a batch the writer's own connection is checked: a target that is
// gone fails the batch before any of its rows is copied.
class TPostgresCopyPath : public TBulkWritePath
{
public:
    TPostgresCopyPath(std::unique_ptr<TPostgresCopyConnection> copy, QByteArray copySql, TDbQuery &query,
                      TDbConnection &target);
    ~TPostgresCopyPath() override;

    TDbArrayResult Execute(const TDbParamArray &rows) override;
    bool Committed(int row) const override;

private:
    void CheckTarget();
    void CopyBatch();
    void CopyInOrder(int first, int count);
    bool CopyPart(int first, int count, TPostgresCopyConnection::TCopyFailure &failure);
    void RunSetAsideRows(const TDbParamArray &rows);
    void FailSetAsideRows(const QString &message);

    std::unique_ptr<TPostgresCopyConnection> m_copy;
    QByteArray m_copySql;
    TDbQuery &m_query;
    TDbConnection &m_target;
    std::unique_ptr<TDbQuery> m_ping;
    std::vector<QByteArray> m_lines;
    std::vector<int> m_setAside;
    std::vector<bool> m_committed;
    TDbArrayResult m_result;
};
