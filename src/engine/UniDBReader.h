#pragma once

#include "engine/DBReader.h"

#include <memory>

class TDBHelper;
class TDbConnection;
class TDbQuery;
class TDbScript;

// The reader on an access-layer connection of any kind: runs its statement
// as a script whose last result set it walks forward, fetching rows in
// blocks of GetFetchRows().
class TUniDBReader : public TDBReader
{
public:
    TUniDBReader();
    ~TUniDBReader() override;

    // The query and the script use the connection; the dialect helper is the
    // one of its provider.
    virtual void SetConnection(TDbConnection *connection);
    TDbConnection *GetConnection() const { return m_connection; }

    void Open() override;
    void Close() override;
    // Table items: the statement limited to rows by the dialect; queries
    // open whole.
    void OpenFirst(int rows) override;
    void GotoIndex(qint64 index) override;
    bool HasNext() override;
    void Next() override;
    QString GetFieldName(int index) const override;
    QString GetValue(int index) override;
    std::shared_ptr<const TDbLargeValue> GetLargeValue(int index) override;
    // Kept across Open: every open reads in blocks of this many rows.
    void SetFetchRows(int rows) override;
    int GetFetchRows() const override { return m_fetchRows; }

protected:
    virtual void CalcRecordCount();
    // The rows of SqlText counted by "select count(1) from (...) a"; false
    // when the count statement fails.
    bool CountByStatement(qint64 &count);
    TDbQuery &Query() { return *m_query; }
    TDBHelper *Helper() const { return m_helper.get(); }

private:
    void RunSqlAsScript();
    void TakeFieldNames();

    TDbConnection *m_connection = nullptr;
    std::unique_ptr<TDbQuery> m_query;
    std::unique_ptr<TDbScript> m_script;
    std::unique_ptr<TDBHelper> m_helper;
    int m_fetchRows = 50;
};
