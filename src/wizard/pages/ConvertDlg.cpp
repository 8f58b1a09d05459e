/*
 * The run page built on TWizardDlg. It replaces the base page's Next and Cancel buttons with Stop,
 * Close, Save Session and View, and lays out a notice, a progress bar with its percent, a message
 * and a read-only output. The buttons call the owner's optional handlers. BeginConvert and
 * EndConvert switch the enabled states, and closeEvent reads an enabled Stop button as a running
 * conversion. Descendants add their own progress rows through OutputLayout.
 */
#include "wizard/pages/ConvertDlg.h"

#include "wizard/pages/PageParts.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TConvertDlg::TConvertDlg(const QString &formName, QWidget *parent) : TWizardDlg(formName, parent)
{
    // The pointers are nulled after the delete so the members do not point at freed buttons.
    delete btnNext;
    btnNext = nullptr;
    delete btnCancel;
    btnCancel = nullptr;
    btnStop = PageParts::NewButton(QStringLiteral("btnStop"), tr("&Stop"), this);
    // Stop and View start disabled; SetConverting is what turns them on.
    btnStop->setEnabled(false);
    btnClose = PageParts::NewButton(QStringLiteral("btnClose"), tr("&Close"), this);
    btnClose->setToolTip(tr("Close wizard and see import results"));
    btnSaveConfig = PageParts::NewButton(QStringLiteral("btnSaveConfig"), tr("Save S&ession"), this);
    btnView = PageParts::NewButton(QStringLiteral("btnView"), tr("&View"), this);
    btnView->setEnabled(false);
    // Appended in this order to the base page's button row.
    for (QPushButton *button : {btnStop, btnClose, btnSaveConfig, btnView})
        ButtonRow()->addWidget(button);

    QWidget *area = WorkArea();
    auto *notify = new QLabel(area);
    notify->setObjectName(QStringLiteral("lblNotify"));
    notify->setWordWrap(true);
    auto *progress = new QProgressBar(area);
    progress->setObjectName(QStringLiteral("pbConvert"));
    progress->setTextVisible(false);
    QLabel *percent = NewPercentLabel(QStringLiteral("lblPercent"), area);
    auto *message = new QLabel(area);
    message->setObjectName(QStringLiteral("lblMessage"));
    message->setWordWrap(true);
    memOutput = new QPlainTextEdit(area);
    memOutput->setObjectName(QStringLiteral("memOutput"));
    memOutput->setReadOnly(true);
    memOutput->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    m_outputLayout = new QVBoxLayout(area);
    m_outputLayout->setContentsMargins(0, 0, 0, 0);
    m_outputLayout->addWidget(notify);
    auto *progressRow = new QHBoxLayout();
    progressRow->addWidget(progress, 1);
    progressRow->addWidget(percent);
    m_outputLayout->addLayout(progressRow);
    m_outputLayout->addWidget(message);
    m_outputLayout->addWidget(PageParts::NewLabel(QString(), tr("&Output"), memOutput, area));
    // Stretch 1 gives the output all the spare height of the work area.
    m_outputLayout->addWidget(memOutput, 1);

    // Each button only forwards to a handler; an unset handler makes the click do nothing, except
    // Close, which closes the page.
    connect(btnStop, &QPushButton::clicked, this, [this] { Stop(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { close(); });
    connect(btnSaveConfig, &QPushButton::clicked, this, [this] {
        if (OnSaveSession)
            OnSaveSession(this);
    });
    connect(btnView, &QPushButton::clicked, this, [this] {
        if (OnView)
            OnView(this);
    });
}

// If "100 %" is 30 px wide in the label's font, the minimum width is 34 px.
QLabel *TConvertDlg::NewPercentLabel(const QString &name, QWidget *parent)
{
    auto *percent = new QLabel(parent);
    percent->setObjectName(name);
    // Wide enough for "100 %" from the start: the bar beside it keeps its
    // width when the percent appears.
    percent->setMinimumWidth(percent->fontMetrics().horizontalAdvance(QStringLiteral("100 %")) + 4);
    percent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return percent;
}

void TConvertDlg::BeginConvert()
{
    SetConverting(true);
}

void TConvertDlg::EndConvert()
{
    SetConverting(false);
}

void TConvertDlg::SetConverting(bool converting)
{
    // Converting disables Back, Close, Save Session and View and enables Stop, and idle does the
    // reverse, so View first becomes usable after EndConvert.
    btnBack->setEnabled(!converting);
    btnClose->setEnabled(!converting);
    btnSaveConfig->setEnabled(!converting);
    btnView->setEnabled(!converting);
    btnStop->setEnabled(converting);
}

// OnStop runs before "Stopped" is written. Close is enabled at once, but Stop stays enabled until
// EndConvert, and closeEvent still refuses a normal close until then.
void TConvertDlg::Stop()
{
    if (OnStop)
        OnStop(this);
    memOutput->appendPlainText(QStringLiteral("Stopped"));
    btnClose->setEnabled(true);
}

// Starts true, so the page may close unless a handler sets the flag to false.
bool TConvertDlg::MayClose()
{
    bool mayClose = true;
    if (OnCloseQuery)
        OnCloseQuery(this, mayClose);
    return mayClose;
}

// A quiet close skips both checks; otherwise MayClose is asked only when Stop is disabled.
void TConvertDlg::closeEvent(QCloseEvent *event)
{
    // A close while the conversion runs or refused by the session's save
    // question keeps the page open.
    if (!ClosingQuietly() && (btnStop->isEnabled() || !MayClose())) {
        event->ignore();
        return;
    }
    TWizardDlg::closeEvent(event);
}
