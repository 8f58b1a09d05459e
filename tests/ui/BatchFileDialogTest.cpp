/*
 * Drives "Create Batch File" through TLogonBatchFileCreator with two SQLite sides. The dialog and
 * its message boxes are answered by modal handlers registered in advance. The test then checks the
 * preset fields, the first message and the batch file written next to the session file.
 */
#include "cli/LogonBatchFileCreator.h"
#include "db/DBLogon.h"
#include "db/sqlite/SqliteDBLogonOption.h"
#include "ui/LogonBatchFileCreateDlgView.h"
#include "ui/support/UiSides.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// "Create Batch File" from the window: the dialog shows the names preset
// from the session file and both logons, and writes the batch file.
TEST(BatchFileDialog, ShowsTheLogonsAndWritesTheBatchFile)
{
    uitest::TModalScope modalAnswers;
    uitest::TRecordingReporter reports;
    uitest::TUiSides sides(QStringLiteral("Sqlite"), QStringLiteral("Sqlite"));
    QTemporaryDir folder;
    const QString sessionFile = folder.filePath("orders.uld");
    // An empty session file is enough here. The expected log name is derived from its path, so
    // orders.uld gives orders.log.
    QFile(sessionFile).open(QIODevice::WriteOnly);
    // dynamic_cast gives null unless the side's logon option really is a TSqliteDBLogonOption, and
    // the ASSERT below stops the test in that case.
    auto *source = dynamic_cast<TSqliteDBLogonOption *>(sides.Source.GetLogon()->GetLogonOption());
    auto *target = dynamic_cast<TSqliteDBLogonOption *>(sides.Target.GetLogon()->GetLogonOption());
    ASSERT_TRUE(source && target);
    // These database paths are what the source parameters text is later expected to contain.
    source->Database = folder.filePath("source.db");
    target->Database = folder.filePath("target.db");

    TLogonBatchFileCreator creator;
    creator.SetLogonOptions(source, target);
    QStringList shown;
    QStringList messages;
    // The handler runs while ShowDialogFor is open. It reads the three fields, prepares answers
    // for message boxes, and then clicks btnSchedule.
    uitest::OnModal([](QWidget *widget) { return widget->objectName() == "LogonBatchFileCreateDlg"; },
                    [&](QWidget *window) {
                        shown << window->findChild<QLineEdit *>("edtSessionFile")->text()
                              << window->findChild<QLineEdit *>("edtLogFile")->text()
                              << window->findChild<QPlainTextEdit *>("memSourceParams")->toPlainText();
                        // Two box handlers are registered before the click, so up to two message
                        // boxes raised by scheduling get accepted. Only the first box's text is
                        // checked afterwards.
                        for (int i = 0; i < 2; ++i) {
                            uitest::OnModal<QMessageBox>([&messages](QMessageBox *box) {
                                messages << box->text();
                                box->accept();
                            });
                        }
                        window->findChild<QPushButton *>("btnSchedule")->click();
                    });
    creator.ShowDialogFor(sessionFile);

    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[0], sessionFile);
    EXPECT_EQ(shown[1], folder.filePath("orders.log"));
    EXPECT_TRUE(shown[2].contains(folder.filePath("source.db"))) << shown[2].toStdString();
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages.first().endsWith(" Created.")) << messages.first().toStdString();
    // The batch file's extension is left open. Whatever orders.* file remains after the session
    // and log names are removed counts as the batch file.
    QStringList batchFiles = QDir(folder.path()).entryList({"orders.*"}, QDir::Files);
    batchFiles.removeAll("orders.uld");
    batchFiles.removeAll("orders.log");
    ASSERT_EQ(batchFiles.size(), 1) << batchFiles.join(",").toStdString();
    EXPECT_TRUE(QFileInfo(folder.filePath(batchFiles.first())).isExecutable());
    // Nothing may have reached the recording reporter at any point in the run.
    EXPECT_TRUE(reports.Reports.isEmpty()) << reports.Reports.join("\n").toStdString();
}

} // namespace
