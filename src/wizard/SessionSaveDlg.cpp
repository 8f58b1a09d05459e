/*
 * Shows the modal Save Session dialog, with a file name field and browse button, a description of
 * the session, and the buttons OK, Save & Make Batch File and Cancel. Both accepting buttons go
 * through the same check: it completes the name with the session's default extension and asks the
 * session manager to prepare the file. If either step fails, the user gets a message and the
 * dialog stays open. The result records whether it was accepted, the final name and whether a
 * batch file was asked for, and ActiveWindow returns the dialog only while it is running.
 */
#include "wizard/SessionSaveDlg.h"

#include "app/UserMessage.h"
#include "session/SessionManager.h"
#include "session/TaskSession.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

namespace {

// QPointer turns null if the dialog is destroyed; it is set only for the length of exec.
QPointer<QDialog> activeDialog;

// "Name(*.ext)|*.ext" -> "Name(*.ext)"
QString QtFilter(const QString &filter)
{
    // A filter without '|' is returned whole.
    return filter.section(QLatin1Char('|'), 0, 0);
}

// The completed name, or empty after the user was told why not.
QString AcceptedName(QLineEdit *edit, const TTaskSession &session)
{
    // A name made only of spaces counts as empty.
    if (edit->text().trimmed().isEmpty()) {
        UserMessage().ShowMessage(QStringLiteral("Please choose/enter Sessoin file."));
        edit->setFocus();
        return QString();
    }
    const QString fileName = TSessionManager::CompleteFileName(edit->text(), session.DefaultExt());
    // The completed name is written back to the edit, so the user sees it even when preparing the
    // file fails.
    edit->setText(fileName);
    const QString problem = TSessionManager::PrepareFile(fileName);
    if (!problem.isEmpty()) {
        UserMessage().ShowMessage(problem);
        edit->setFocus();
        return QString();
    }
    return fileName;
}

} // namespace

ISessionSaveDialog::TResult TSessionSaveDlg::Execute(const TTaskSession &session)
{
    QDialog dialog(QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("SessionSaveDlg"));
    dialog.setWindowTitle(QStringLiteral("Save Session"));
    auto *fileName = new QLineEdit(session.FileName(), &dialog);
    fileName->setObjectName(QStringLiteral("edtSessionFile"));
    // Wide enough for about 60 average characters of the dialog's font.
    fileName->setMinimumWidth(fileName->fontMetrics().averageCharWidth() * 60);
    auto *browse = new QToolButton(&dialog);
    browse->setObjectName(QStringLiteral("btnBrowse"));
    browse->setText(QStringLiteral("..."));
    browse->setToolTip(QStringLiteral("Choose the session file"));
    auto *label = new QLabel(QStringLiteral("Session &File"), &dialog);
    label->setBuddy(fileName);
    QString caption = session.Caption();
    // Line breaks in the caption become two spaces, so the description reads as one line.
    caption.replace(QStringLiteral("\r\n"), QStringLiteral("  "));
    auto *description = new QLabel(QStringLiteral("Save Session (") + caption + QLatin1Char(')'), &dialog);
    description->setObjectName(QStringLiteral("lblDescription"));
    description->setWordWrap(true);
    auto *buttons = new QDialogButtonBox(&dialog);
    QPushButton *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    // "&&" shows a literal ampersand, and "&M" makes M the button's mnemonic.
    QPushButton *makeBatch = buttons->addButton(QStringLiteral("Save && &Make Batch File"), QDialogButtonBox::ActionRole);
    makeBatch->setObjectName(QStringLiteral("btnSaveAndMakeBatch"));
    QPushButton *cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("btnCancel"));

    auto *layout = new QGridLayout(&dialog);
    layout->addWidget(label, 0, 0);
    layout->addWidget(fileName, 0, 1);
    layout->addWidget(browse, 0, 2);
    layout->addWidget(description, 1, 0, 1, 3);
    layout->addWidget(buttons, 2, 0, 1, 3);

    TResult result;
    // Captures the result and the dialog by reference; the handlers can only run during exec,
    // while both still exist. On failure the result keeps its defaults and the dialog stays open.
    auto tryAccept = [&](bool makeBatchRequested) {
        const QString accepted = AcceptedName(fileName, session);
        if (accepted.isEmpty())
            return;
        result.Accepted = true;
        result.FileName = accepted;
        result.MakeBatchRequested = makeBatchRequested;
        dialog.accept();
    };
    QObject::connect(ok, &QPushButton::clicked, &dialog, [&] { tryAccept(false); });
    QObject::connect(makeBatch, &QPushButton::clicked, &dialog, [&] { tryAccept(true); });
    // Cancel only rejects, so the result keeps its default values.
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    QObject::connect(browse, &QToolButton::clicked, &dialog, [&] {
        // The file dialog asks no overwrite question; a chosen name still has to pass AcceptedName
        // when OK is pressed.
        const QString chosen = QFileDialog::getSaveFileName(&dialog, QStringLiteral("Save Session"), fileName->text(),
                                                            QtFilter(session.FileFilter()), nullptr,
                                                            QFileDialog::DontConfirmOverwrite);
        if (!chosen.isEmpty())
            fileName->setText(chosen);
    });

    activeDialog = &dialog;
    dialog.exec();
    // Cleared once exec returns, so ActiveWindow returns null outside the dialog's run.
    activeDialog = nullptr;
    return result;
}

bool TSessionSaveDlg::Confirm(const QString &question)
{
    // Yes is the default button; any other answer, including closing the box, returns false.
    return QMessageBox::question(QApplication::activeWindow(), QStringLiteral("Confirm"), question,
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
        == QMessageBox::Yes;
}

QWidget *TSessionSaveDlg::ActiveWindow()
{
    return activeDialog.data();
}
