#pragma once

#include "engine/GridDataConverter.h"
#include "engine/SessionExecutor.h"

#include <QStringList>
#include <exception>

class TBatchOutputer;

// Runs the items of a conversion session one after another: prepares each
// (ConfigOne), converts it, reports it, and closes with a summary. A failing
// item never ends the run.
class TConvertSessionExecutor : public TSessionExecutor
{
public:
    void SetSession(IExecutableSession *session) override;
    bool Execute() override;
    // Ends the current item before its next row and starts no further item.
    void Stop() override;

    // Not owned; optional.
    void SetBatchOutputer(TBatchOutputer *outputer) { m_batchOutputer = outputer; }
    TGridDataConverter &Converter() { return m_converter; }
    int ItemCount() const { return m_itemCount; }
    qint64 TotalRecords() const { return m_totalRecords; }
    // The items that failed or converted only partly, by name, of the last run.
    const QStringList &FailedItems() const { return m_failedItems; }

protected:
    virtual void ConvertItems();

private:
    void SaveSessionCopy();
    void ConvertItem(int index, int &attempted);
    QString ItemName(int index) const;
    void Say(const QString &text);
    void Output(const QString &text);
    void ReportFailure(const std::exception &error, const QString &place);
    void ReportItem(const QString &status);
    // A dry run's findings for the item, per column.
    void OutputDryRunReport();
    // Each row error's description also goes to the reasons file beside
    // the rejected-row file, after the outputer's own handler.
    void PassReasonsToBadFile();
    void SaySummary(int attempted);

    TGridDataConverter m_converter;
    TBatchOutputer *m_batchOutputer = nullptr;
    QStringList m_failedItems;
    qint64 m_totalRecords = 0;
    int m_itemCount = 0;
    bool m_stopRequested = false;
};
