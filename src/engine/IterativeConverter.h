#pragma once

#include "engine/ConvertStatus.h"

#include <QString>

// The row loop of one item with its stop rules: a stop request, too many
// row errors, or (for a source whose count bounds it) the counted total.
class TIterativeConverter
{
public:
    TIterativeConverter() = default;
    virtual ~TIterativeConverter() = default;
    TIterativeConverter(const TIterativeConverter &) = delete;
    TIterativeConverter &operator=(const TIterativeConverter &) = delete;

    // Init, StartConvert, the loop, EndConvert; Finalize runs whatever
    // happened, and a failure propagates after it.
    void Execute();
    void Stop() { m_stopRequested = true; }
    bool IsStopped() const { return m_stopRequested; }

    TConvertStatus &Status() { return m_status; }
    const TConvertStatus &Status() const { return m_status; }
    int ErrorsToAllow() const { return m_errorsToAllow; }
    void SetErrorsToAllow(int errors) { m_errorsToAllow = errors; }
    // Rows passed through the loop of the current item.
    qint64 DataIndex() const { return m_dataIndex; }
    // Rows taken from the source so far, the one in progress included.
    qint64 RowsRead() const;
    // "HasNext", "ConvertOneRecord", "DoAfterConvertOneRecord" or "Next".
    const QString &CurrentStep() const { return m_currentStep; }

protected:
    virtual void Init() {}
    virtual void StartConvert();
    virtual void EndConvert();
    virtual void Finalize() {}
    virtual bool HasNext() = 0;
    virtual void Next() = 0;
    virtual void ConvertOneRecord() = 0;
    virtual bool IsTotalUnknown() const { return m_status.TotalRows < 0; }
    virtual void CalcTotalRows() = 0;
    virtual qint64 GetCurrentIndex() const = 0;
    virtual void DoAfterConvertOneRecord();

    bool ShouldStop();
    // Converted = rows through the loop (the current one included) minus
    // the rows that failed.
    void UpdateConvertedRows(qint64 rowsRead);
    // LastError := text + CR LF + message; OnError; the first five per
    // item reach the log at Error level.
    void RecordError(const QString &text, const QString &message);
    // LastError := "On record index " + index + ", " + message; OnError;
    // logged at Error level.
    void RecordException(const QString &message);

private:
    void RunLoop();
    void ProcessPendingEvents();
    void AdaptClockChecks(double sinceLastCheckMs);

    TConvertStatus m_status;
    QString m_currentStep;
    qint64 m_dataIndex = 0;
    int m_errorsToAllow = 0;
    int m_loggedErrors = 0;
    int m_rowsSinceClockCheck = 0;
    int m_rowsBetweenClockChecks = 1;
    double m_lastClockCheckTick = 0;
    double m_lastEventsTick = 0;
    bool m_stopRequested = false;
};
