#pragma once

#include "engine/UniDBWriter.h"

class TPostgresCopyConnection;

// The PostgreSQL writer. Inserts go through the server's COPY on a libpq
// session of its own (see TPostgresCopyPath); updates, upserts, and any
// target that session cannot reach, take the parameter arrays of the
// generic writer; upserts use the dialect's "on conflict" statement.
class TPostgresWriter : public TUniDBWriter
{
protected:
    std::unique_ptr<TBulkWritePath> CreateBulkPath() override;

private:
    bool Inserts() const;
    QByteArray CopySql();
    bool SameDatabase(TPostgresCopyConnection &copy);
    void CommitEarlierWork();
};
