#pragma once

#include "engine/BulkWritePath.h"
#include "engine/DBWriter.h"
#include "engine/PendingRows.h"
#include "engine/WriteBatch.h"
#include "engine/WriterValueBinder.h"
#include "db/access/FieldType.h"

#include <vector>

class DbException;
class TDBHelper;
class TDbConnection;
class TDbParam;
class TDbQuery;

// The writer on an access-layer connection: one prepared INSERT, UPDATE or
// MERGE per table, each source text turned into a typed parameter, a commit
// every GetCommitInterval rows.
//
// Rows go to the target in batches of one commit interval through the bulk
// path (parameter arrays, or the kind's own), or, with "ArrayWrite" off or
// while held rows are not allowed, one statement per row. A row of a batch
// that fails comes back through TakeRejectedRows with the message its own
// statement would have raised, so either way each bad row is reported alike.
//
// A value the source keeps in a file goes on as a stream parameter, sent in
// pieces, where the connection's driver sends streams so and the value goes
// unchanged into a large-object field (see TWriterValueBinder::BindStream).
// Such a row goes alone, after the rows held before it, and is committed at
// once, so that no more than its own file waits for a commit.
//
// Rows executed since the last commit are held with their source texts.
// When the database undoes them (a failed commit, a transaction it rolled
// back), they come back through TakeRejectedRows; when the connection is
// gone, Write raises TargetUnusableError.
class TUniDBWriter : public TDBWriter
{
public:
    TUniDBWriter();
    ~TUniDBWriter() override;

    void SetConnection(TDbConnection *connection);
    TDbConnection *GetConnection() const { return m_connection; }

    void BeforeWork() override;
    void AfterWork() override;
    void NewRow() override;
    void SetValue(int index, const QString &text) override;
    void TakeValue(int index, QString &&text) override;
    bool SetLargeValue(int index, const std::shared_ptr<const TDbLargeValue> &value) override;
    bool TakesLargeValues() const override { return m_streamsInPieces; }
    void Write() override;
    QString GetTargetDescription() const override;
    void Flush() override;
    TRejectedRows TakeRejectedRows() override;
    void AllowHeldRows(bool allow) override;
    void SendHeldRows() override;
    bool HoldRejectedRow(const TRejectedRow &row) override;

    // Batches (the default from config.ini) or one statement per row.
    void SetArrayWrite(bool value) { m_arrayWrite = value; }
    bool ArrayWrite() const { return m_arrayWrite; }

    qint64 RowCount() const { return m_rowCount; }
    int CommitInterval() const { return m_commitInterval; }
    bool UseUnicode() const { return m_useUnicode; }
    const QString &DateLog() const { return m_dateLog; }
    // Rows held beyond this many characters are committed early.
    static constexpr qint64 MaxHeldChars = 32 * 1024 * 1024;

protected:
    virtual void PrepareStatement();
    virtual void FinishStatement();
    virtual bool CanPrepare() const;
    virtual void CheckTarget() {}
    virtual void BeforeStatement() {}
    virtual void Cleanup();
    // The path batches take; a kind with a bulk load of its own overrides
    // it. Called at BeforeWork, after the statement is prepared.
    virtual std::unique_ptr<TBulkWritePath> CreateBulkPath();

    void SetAborted() { m_aborted = true; }
    TDBHelper *Helper() const { return m_helper.get(); }
    TDbQuery &Query() { return *m_query; }

private:
    bool BatchesPayOff() const;
    void RunDeleteForReplace();
    void ReadUseUnicode();
    bool UsesTransactions() const;
    // Commits the held rows; reopen starts the next transaction.
    void CommitPending(bool reopen);
    void StartTransaction();
    void HandleWriteFailure(const DbException &error);
    bool Batching() const { return m_bulkPath && m_arrayWrite && m_heldRowsAllowed; }
    void WriteOneRow();
    void WriteStreamedRow();
    // Closes the streams of the row's parameters.
    void ReleaseStreams();
    TDbParam &FieldParam(int index);
    void BindValue(int index, const QString &text);
    void KeepRowText(int index, QString &&text);
    void WriteToBatch();
    void ForgetCurrentRowRejection(qsizetype rejectedBefore);
    // Sends the batch; its failed rows become rejected rows.
    void SendBatch();
    TDbArrayResult EveryRowFailed(const QString &message) const;
    void TakeBatchResult(const TDbArrayResult &result);
    void RejectFailedBatchRow(int row, const QString &message);
    // A lost connection or transaction: every row not committed is
    // rejected; a lost connection raises TargetUnusableError.
    void LoseBatch(const DbException &error);
    [[noreturn]] void RaiseTargetUnusable(const QString &message);
    QString StatementError(const QString &message) const;


    TDbConnection *m_connection = nullptr;
    std::unique_ptr<TDBHelper> m_helper;
    std::unique_ptr<TDbQuery> m_query;
    QString m_providerName;
    QString m_dateLog;
    QStringList m_fields;
    // By field, its parameter: the query keeps its parameters until its
    // statement text changes, which only PrepareStatement does.
    std::vector<TDbParam *> m_fieldParams;
    std::vector<TFieldType> m_fieldTypes;
    QStringList m_rowTexts;
    TLargeValues m_rowLargeValues; // empty unless the row has a streamed value
    TPendingRows m_pending;
    TWriteBatch m_batch;
    TWriterValueBinder m_binder;
    std::unique_ptr<TBulkWritePath> m_bulkPath;
    TRejectedRows m_rejected;
    int m_commitInterval = 1000;
    qint64 m_rowCount = 0;
    bool m_useUnicode = false;
    bool m_aborted = false;
    bool m_arrayWrite = true;
    bool m_heldRowsAllowed = true;
    bool m_streamsInPieces = false;
};
