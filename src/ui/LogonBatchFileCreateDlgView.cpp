/*
 * Builds the Qt window of the "Create Batch File" dialog and serves as its IBatchFileDialogView:
 * the dialog logic fills and reads the file names and logon texts through the setters and getters,
 * and the window's buttons call back into that logic. ShowModal binds the logic object for the
 * length of exec, so the button handlers reach it only while the window runs modally. The QDialog
 * is held by a unique_ptr and parents every widget made here, so they all go with it when the view
 * is destroyed.
 */
#include "ui/LogonBatchFileCreateDlgView.h"

#include "cli/LogonBatchFileCreateDlg.h"
#include "ui/UiGuard.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Read-only and capped at four lines of the current font, so a side's parameters take little room
// and scroll beyond that.
QPlainTextEdit *ParamsBox(QWidget *parent, const QString &name)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setMaximumHeight(box->fontMetrics().lineSpacing() * 4);
    return box;
}

} // namespace

TLogonBatchFileCreateDlgView::TLogonBatchFileCreateDlgView()
    : m_window(std::make_unique<QDialog>(QApplication::activeWindow()))
{
    m_window->setObjectName(QStringLiteral("LogonBatchFileCreateDlg"));
    m_window->setWindowTitle(QStringLiteral("Create Batch File"));
    auto *files = new QGridLayout;
    // The session file is picked with an open dialog, the log and batch files with a save dialog,
    // since those two may not exist yet.
    m_sessionFile = AddFileRow(QStringLiteral("edtSessionFile"), QStringLiteral("Session File"), false);
    m_logFile = AddFileRow(QStringLiteral("edtLogFile"), QStringLiteral("Log File"), true);
    m_batchFile = AddFileRow(QStringLiteral("edtBatchFile"), QStringLiteral("Batch File"), true);
    int row = 0;
    // The rows are laid out from the properties AddFileRow stored: the caption becomes the label
    // and the browse button goes into the third column.
    for (QLineEdit *edit : {m_sessionFile, m_logFile, m_batchFile}) {
        auto *label = new QLabel(edit->property("caption").toString(), m_window.get());
        label->setBuddy(edit);
        // Only the session label is kept, so SetSessionLabel can change it later.
        if (edit == m_sessionFile)
            m_sessionLabel = label;
        files->addWidget(label, row, 0);
        files->addWidget(edit, row, 1);
        files->addWidget(edit->property("browse").value<QToolButton *>(), row, 2);
        ++row;
    }
    files->setColumnStretch(1, 1);

    auto *logons = new QGroupBox(QStringLiteral("Logons"), m_window.get());
    m_sourceKind = new QLabel(logons);
    m_targetKind = new QLabel(logons);
    m_sourceParams = ParamsBox(logons, QStringLiteral("memSourceParams"));
    m_targetParams = ParamsBox(logons, QStringLiteral("memTargetParams"));
    auto *logonLayout = new QVBoxLayout(logons);
    for (QWidget *widget : {static_cast<QWidget *>(m_sourceKind), static_cast<QWidget *>(m_sourceParams),
                            static_cast<QWidget *>(m_targetKind), static_cast<QWidget *>(m_targetParams)})
        logonLayout->addWidget(widget);

    auto *buttons = new QDialogButtonBox(m_window.get());
    auto *ok = buttons->addButton(QDialogButtonBox::Ok);
    ok->setObjectName(QStringLiteral("btnOK"));
    // "&&" shows a literal "&" in the text and "&S" makes Alt+S the shortcut.
    auto *schedule = buttons->addButton(QStringLiteral("Create && &Schedule Task"), QDialogButtonBox::ActionRole);
    schedule->setObjectName(QStringLiteral("btnSchedule"));
    auto *cancel = buttons->addButton(QDialogButtonBox::Cancel);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    // OK and the schedule button run the logic inside UiGuard::Run and do not close the window
    // themselves; they dereference m_dialog, which is set only during ShowModal.
    QObject::connect(ok, &QPushButton::clicked, m_window.get(), [this] { UiGuard::Run([this] { m_dialog->Ok(); }); });
    QObject::connect(schedule, &QPushButton::clicked, m_window.get(),
                     [this] { UiGuard::Run([this] { m_dialog->CreateAndSchedule(); }); });
    // Cancel informs the logic first and then closes the window.
    QObject::connect(cancel, &QPushButton::clicked, m_window.get(), [this] {
        m_dialog->Cancel();
        Close();
    });

    auto *layout = new QVBoxLayout(m_window.get());
    layout->addLayout(files);
    layout->addWidget(logons, 1);
    layout->addWidget(buttons);
    m_window->resize(640, 360);
}

TLogonBatchFileCreateDlgView::~TLogonBatchFileCreateDlgView() = default;

QLineEdit *TLogonBatchFileCreateDlgView::AddFileRow(const QString &name, const QString &caption, bool save)
{
    auto *edit = new QLineEdit(m_window.get());
    edit->setObjectName(name);
    edit->setProperty("caption", caption);
    auto *browse = new QToolButton(m_window.get());
    browse->setText(QStringLiteral("..."));
    // The lambda captures the edit, save and this; the edit lives as long as m_window, which owns
    // it.
    QObject::connect(browse, &QToolButton::clicked, m_window.get(), [this, edit, save] {
        // The current text is the file dialog's starting point; a cancelled dialog returns an
        // empty name and leaves the text as it was.
        const QString file = save ? QFileDialog::getSaveFileName(m_window.get(), QString(), edit->text())
                                  : QFileDialog::getOpenFileName(m_window.get(), QString(), edit->text());
        if (!file.isEmpty())
            edit->setText(file);
    });
    // The button is stored on the edit so the constructor can place it beside it.
    edit->setProperty("browse", QVariant::fromValue(browse));
    return edit;
}

void TLogonBatchFileCreateDlgView::SetSessionLabel(const QString &caption)
{
    m_sessionLabel->setText(caption);
}

void TLogonBatchFileCreateDlgView::SetFileNames(const QString &sessionFile, const QString &logFile,
                                                const QString &batchFile)
{
    m_sessionFile->setText(sessionFile);
    m_logFile->setText(logFile);
    m_batchFile->setText(batchFile);
}

QString TLogonBatchFileCreateDlgView::SessionFileName() const
{
    return m_sessionFile->text();
}

QString TLogonBatchFileCreateDlgView::LogFileName() const
{
    return m_logFile->text();
}

QString TLogonBatchFileCreateDlgView::BatchFileName() const
{
    return m_batchFile->text();
}

void TLogonBatchFileCreateDlgView::ShowLogons(const QString &sourceKind, const QString &sourceParams,
                                              const QString &targetKind, const QString &targetParams)
{
    m_sourceKind->setText(sourceKind);
    m_sourceParams->setPlainText(sourceParams);
    m_targetKind->setText(targetKind);
    m_targetParams->setPlainText(targetParams);
}

void TLogonBatchFileCreateDlgView::ShowModal(TLogonBatchFileCreateDlg &dialog)
{
    m_dialog = &dialog;
    // Exec blocks until Close is called or the window is closed; m_dialog is cleared afterwards so
    // the view keeps no pointer to the caller's object.
    m_window->exec();
    m_dialog = nullptr;
}

void TLogonBatchFileCreateDlgView::Close()
{
    // Accept ends the modal exec started in ShowModal.
    m_window->accept();
}

void TLogonBatchFileCreateDlgView::ShowMessage(const QString &text)
{
    UiGuard::ShowMessage(m_window.get(), text);
}

void TLogonBatchFileCreateDlgView::OpenInEditor(const QString &fileName)
{
    // Opens the file with the desktop's default program for its type.
    QDesktopServices::openUrl(QUrl::fromLocalFile(fileName));
}

// There is no task scheduler window here: the batch file is scheduled with
// the system's own scheduler.
void TLogonBatchFileCreateDlgView::ShowTaskList(const QString &batchFile)
{
    UiGuard::ShowMessage(m_window.get(), QStringLiteral("Batch file created: \"") + batchFile
                                             + QStringLiteral("\". Schedule it with cron or a systemd timer."));
}
