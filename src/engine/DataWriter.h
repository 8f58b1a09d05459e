#pragma once

#include "app/Object.h"
#include "engine/RejectedRow.h"
#include "formats/DateFormatParser.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <utility>

class TDbLargeValue;
class TTableStruct;

// A row sink: BeforeWork, then per row NewRow, SetValue(0..n-1), Write, and
// AfterWork at the end. Database writers and file writers derive from it.
//
// A writer may keep rows it accepted until a later point (a commit, a full
// batch). When the target then refuses some of them, they come back through
// TakeRejectedRows, so nothing handed over is lost without a word.
class TDataWriter : public TObject
{
public:
    TDataWriter() = default;
    ~TDataWriter() override = default;
    TDataWriter(const TDataWriter &) = delete;
    TDataWriter &operator=(const TDataWriter &) = delete;

    virtual QStringList GetDestFields() const = 0;
    virtual void BeforeWork() {}
    virtual void AfterWork() {}
    virtual void NewRow() {}
    virtual void SetValue(int, const QString &) {}
    // SetValue for a text the caller no longer needs: the writer may keep
    // the text itself instead of a copy. A call that throws leaves it as it was.
    virtual void TakeValue(int index, QString &&text) { SetValue(index, text); }
    // In place of SetValue: a value the source keeps in a file (see
    // TDataReader::GetLargeValue), for a writer that sends it on in pieces
    // where it goes unchanged into its field. False: the writer wants the
    // text through SetValue.
    virtual bool SetLargeValue(int, const std::shared_ptr<const TDbLargeValue> &) { return false; }
    // False when SetLargeValue never takes a value (known after
    // BeforeWork): the converter then does not ask the reader for them.
    virtual bool TakesLargeValues() const { return false; }
    virtual void Write() {}
    // Write for a caller that counts refused rows: the message of a row the
    // target refuses is answered rather than thrown (a null text: the row
    // was taken). Errors beyond the row itself still throw.
    virtual QString WriteOrRefuse()
    {
        Write();
        return QString();
    }
    virtual QString GetTargetDescription() const { return QString(); }
    virtual bool WantsSourceTableStruct() const { return true; }
    virtual void InitBySourceTableStruct(TTableStruct *) {}
    virtual bool WantsSourceSample() const { return false; }
    virtual void ReadSourceSample(const TSampleRows &) {}

    // Makes every row accepted so far final (commits what is pending); rows
    // the target refuses at that point come back through TakeRejectedRows.
    virtual void Flush() {}
    // Rows accepted earlier that the target did not keep, oldest first;
    // the list is emptied by the call.
    virtual TRejectedRows TakeRejectedRows() { return {}; }

    // Whether rows may be kept back and sent to the target together. The
    // converter forbids it where each row must be known good or bad before
    // the next one is read (an error limit stops at the row exceeding it).
    virtual void AllowHeldRows(bool) {}
    // Sends the rows kept back, without committing them; the ones the
    // target refuses come back through TakeRejectedRows.
    virtual void SendHeldRows() {}
    // A row the converter rejected itself: while rows read before it are
    // held, the writer keeps it in line and hands it back through
    // TakeRejectedRows after their outcome, so that rejected rows keep their
    // source order. False when nothing is held: the caller reports it now.
    virtual bool HoldRejectedRow(const TRejectedRow &) { return false; }

    // The source position of the row being built (for late rejections).
    void SetRowPosition(const QString &position) { m_rowPosition = position; }
    void SetRowPosition(QString &&position) { m_rowPosition = std::move(position); }
    const QString &RowPosition() const { return m_rowPosition; }

    // "DataWriter class " + class name + CR LF + " Desc: " + target description.
    QString DescribeWriter() const;

private:
    QString m_rowPosition;
};
