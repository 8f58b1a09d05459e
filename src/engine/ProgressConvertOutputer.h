#pragma once

#include "engine/ConvertOutputer.h"
#include "engine/GUIProgressMonitor.h"

class IMessageView;
class IProgressView;

// The convert outputer of the window: a progress monitor over the rows of
// the current item and the page's message list.
class TProgressConvertOutputer : public TConvertOutputer
{
public:
    explicit TProgressConvertOutputer(TGUIProgressMonitor::TClock clock = {});

    // Binds the monitor to the view with the unit word "records" and resets
    // it. Both are optional and not owned.
    void Bind(IProgressView *progressView, IMessageView *messageView);
    TGUIProgressMonitor &Monitor() { return m_monitor; }
    IMessageView *MessageView() const { return m_messageView; }

    // Empties the message list and resets the monitor.
    void Clear() override;
    // A line of the message list, then the log file.
    void Output(const QString &text) override;

    // Progress is shown every row below 100 rows (and when the total is not
    // known), every hundredth of the total up to 10 000 rows, then every
    // 100 rows.
    static qint64 UpdateIntervalFor(qint64 totalRows);

    // Row errors of one item that reach the message list; the log file gets
    // every one.
    static constexpr qint64 MaxListedRowErrors = 1000;

protected:
    // The row's error as a message; past MaxListedRowErrors in one item only
    // into the log file, after one line that says so.
    void HandleError(TConvertStatus &status) override;
    void HandleStopReason(TConvertStatus &) override {}
    void HandleStart(TConvertStatus &status) override;
    // "<n> records,    Elapsed: hh:mm:ss" + ".    <source>,    <target>"
    // when both are known + ".    " + "<e> rows can not convert." when rows
    // failed, as status text and message; then the error text.
    void HandleEnd(TConvertStatus &status) override;
    void HandleProgress(TConvertStatus &status) override;

private:
    TGUIProgressMonitor m_monitor;
    IMessageView *m_messageView = nullptr;
    qint64 m_rowErrorsOfItem = 0;
};
