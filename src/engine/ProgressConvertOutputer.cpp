/*
 * Shows a convert run in the window. Row counts go to a progress monitor, and messages go both to
 * the bound message list and, through the base Output, to the log file. Until Bind gives a list,
 * messages reach only the log. HandleStart resets the per-item error count and sets the total and
 * update interval, and HandleProgress moves the bar. HandleEnd builds the closing line, shows it
 * as status text and as a message, and adds any error text.
 */
#include "engine/ProgressConvertOutputer.h"

#include "engine/ConvertStatus.h"
#include "engine/ElapsedTimeText.h"
#include "engine/MessageView.h"

TProgressConvertOutputer::TProgressConvertOutputer(TGUIProgressMonitor::TClock clock) : m_monitor(std::move(clock)) {}

void TProgressConvertOutputer::Bind(IProgressView *progressView, IMessageView *messageView)
{
    m_monitor.Bind(progressView, QStringLiteral("records"));
    m_messageView = messageView;
    m_monitor.Reset();
}

void TProgressConvertOutputer::Clear()
{
    if (m_messageView)
        m_messageView->Clear();
    m_monitor.Reset();
}

void TProgressConvertOutputer::Output(const QString &text)
{
    if (m_messageView)
        m_messageView->AddLine(text);
    TConvertOutputer::Output(text);
}

qint64 TProgressConvertOutputer::UpdateIntervalFor(qint64 totalRows)
{
    // Under 100 rows every row updates. Up to 10000 rows about a hundred steps are kept: 2500 rows
    // give (2500+99)/100 = 25. Above 10000 the interval stays at 100.
    if (totalRows < 100)
        return 1;
    if (totalRows <= 10000)
        return (totalRows + 99) / 100;
    return 100;
}

void TProgressConvertOutputer::HandleError(TConvertStatus &status)
{
    // A run of millions of bad rows would otherwise fill the window's list
    // without bound and slow every row down.
    ++m_rowErrorsOfItem;
    if (m_rowErrorsOfItem <= MaxListedRowErrors) {
        Output(status.LastError);
        return;
    }
    // The notice is added only once, at the first error past the limit. It goes straight to the
    // list, so it never reaches the log.
    if (m_rowErrorsOfItem == MaxListedRowErrors + 1 && m_messageView) {
        // Without a log file, the notice points to the rejected-row file instead.
        const QString keptIn = LogFileName().isEmpty() ? QStringLiteral("the rejected-row file holds them")
                                                       : QStringLiteral("the log file holds them");
        m_messageView->AddLine(QStringLiteral("More than %1 rows of this item failed: further row errors are not "
                                              "listed here, ")
                                   .arg(MaxListedRowErrors)
                               + keptIn + QLatin1Char('.'));
    }
    // Errors past the limit still reach the log file, but not the list.
    TConvertOutputer::Output(status.LastError);
}

void TProgressConvertOutputer::HandleStart(TConvertStatus &status)
{
    // The count restarts for each item, so every item may list up to MaxListedRowErrors errors.
    m_rowErrorsOfItem = 0;
    m_monitor.Start();
    m_monitor.SetTotal(status.TotalRows);
    m_monitor.SetUpdateInterval(UpdateIntervalFor(status.TotalRows));
    m_monitor.Progress(0);
}

void TProgressConvertOutputer::HandleProgress(TConvertStatus &status)
{
    m_monitor.Progress(status.ConvertedRows);
}

void TProgressConvertOutputer::HandleEnd(TConvertStatus &status)
{
    m_monitor.SetTotal(status.TotalRows);
    m_monitor.FinishAt(status.ConvertedRows);
    QString text = QString::number(status.ConvertedRows) + QStringLiteral(" records") + QStringLiteral(",    Elapsed: ")
                   + ElapsedTimeText(FinishedElapsedMs(status));
    if (!status.SourceDescription.isEmpty() && !status.TargetDescription.isEmpty())
        text += QStringLiteral(".    ") + status.SourceDescription + QStringLiteral(",    ") + status.TargetDescription;
    // With 50 rows, no descriptions and 2 failed rows, the text reads "50 records,    Elapsed:
    // <time>.    2 rows can not convert."
    text += QStringLiteral(".    ");
    if (status.ErrorRows > 0)
        text += QString::number(status.ErrorRows) + QStringLiteral(" rows can not convert.");
    m_monitor.SetStatusText(text);
    // Output puts the line into the message list and the log.
    Output(text);

    // The error text is set only when an error or a stop message exists; a clean run sets none
    // here.
    QString errorText;
    if (!status.LastError.isEmpty())
        errorText = QStringLiteral("Error, please see log.    ");
    if (!status.StopMessage.isEmpty())
        errorText += status.StopMessage;
    if (!errorText.isEmpty())
        m_monitor.SetErrorText(errorText);
}
