#pragma once

#include "wizard/pages/WizardDlg.h"

class QPlainTextEdit;

// The run page: Back, Stop, Close, Save Session and View, with the run's
// output. Idle: everything but Stop enabled; converting: only Stop.
class TConvertDlg : public TWizardDlg
{
    Q_OBJECT

public:
    using TSenderEvent = std::function<void(QObject *sender)>;

    TConvertDlg(const QString &formName, QWidget *parent);

    virtual void BeginConvert();
    virtual void EndConvert();

    TSenderEvent OnStop;
    TSenderEvent OnSaveSession;
    // Sets may-close; without a handler the page may close.
    std::function<void(QObject *sender, bool &mayClose)> OnCloseQuery;
    TSenderEvent OnView;

    QPushButton *btnStop = nullptr;
    QPushButton *btnClose = nullptr;
    QPushButton *btnSaveConfig = nullptr;
    QPushButton *btnView = nullptr;
    QPlainTextEdit *memOutput = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    // The label beside a progress bar that shows its percent.
    static class QLabel *NewPercentLabel(const QString &name, QWidget *parent);
    // The work area's layout, for the progress rows of the descendants.
    class QVBoxLayout *OutputLayout() const { return m_outputLayout; }

private:
    void SetConverting(bool converting);
    void Stop();
    bool MayClose();

    class QVBoxLayout *m_outputLayout;
};
