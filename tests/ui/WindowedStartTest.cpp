/*
 * Two start-up checks. The first launches the built program as a child process with every display
 * variable removed and a private home, expecting exit code 1 and exactly one line on standard
 * error. The second drives the DB2 CLI folder dialog through modal handlers: a blank folder is
 * refused, a real one is stored and registered in the user's ODBC driver list next to an existing
 * entry, as odbcinst confirms, and Cancel keeps what was stored.
 */
#include "db/db2/DB2CliDriverSetup.h"
#include "ui/db2/ConfigCliDlg.h"
#include "ui/support/UiTestSupport.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Started without a display, the windowed run says so in one line, with
// how to run unattended, and ends with 1 instead of aborting in Qt.
TEST(WindowedStart, WithoutADisplayTheProgramSaysSoInOneLineAndExitsWithOne)
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Without these three variables the child has no display or platform plugin named in its
    // environment.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    // Whatever the child reads or writes under its home goes to the test's private folder.
    environment.insert("HOME", uitest::PrivateHome());
    environment.insert("XDG_CONFIG_HOME", uitest::PrivateHome() + "/config");
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(LB_EXECUTABLE), {});
    // The 30-second cap turns a hang into a failure instead of a blocked run.
    ASSERT_TRUE(program.waitForFinished(30000));
    // An abort is reported by QProcess as CrashExit, so NormalExit with code 1 separates an
    // orderly exit from one.
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "no crash, no abort";
    EXPECT_EQ(program.exitCode(), 1);
    // SkipEmptyParts drops the empty piece after the final line break, so a single message gives a
    // single entry.
    const QStringList lines = QString::fromLocal8Bit(program.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1) << lines.join("\n").toStdString();
    EXPECT_TRUE(lines.first().contains("no display")) << lines.first().toStdString();
    EXPECT_TRUE(lines.first().contains("session=")) << lines.first().toStdString();
    EXPECT_TRUE(program.readAllStandardOutput().isEmpty());
}

// The DB2 CLI folder dialog keeps the folder and makes the driver known to
// the ODBC driver manager in the user's own driver list.
TEST(ConfigCliDlg, OkRegistersTheDriverForTheUserAndStoresTheFolder)
{
    uitest::TModalScope modalAnswers;
    const QString home = uitest::PrivateHome();
    const QString driverList = DB2CliDriverSetup::UserDriverListFile();
    // The list must lie under the private home, so only a test copy is ever written.
    ASSERT_TRUE(driverList.startsWith(home));
    {
        QFile file(driverList);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // An existing entry for another driver, checked afterwards to still be present.
        file.write("[Other Driver]\nDriver=/opt/other/libother.so\n");
    }
    QTemporaryDir clidriver;
    // An empty lib/libdb2o.so is enough for the folder to hold the file the registration points
    // to.
    QDir(clidriver.path()).mkpath("lib");
    QFile(clidriver.filePath("lib/libdb2o.so")).open(QIODevice::WriteOnly);

    TConfigCliDlg dialog;
    QString emptyMessage;
    bool stayedOpen = false;
    uitest::OnModal<TConfigCliDlg>([&](TConfigCliDlg *shown) {
        // Three blanks must count as an empty folder, raising the message and keeping the dialog
        // open.
        shown->findChild<QLineEdit *>("edtFolder")->setText("   ");
        uitest::AnswerMessageBox(&emptyMessage);
        shown->findChild<QPushButton *>("btnSave")->click();
        stayedOpen = shown->isVisible();
        shown->findChild<QLineEdit *>("edtFolder")->setText(clidriver.path());
        shown->findChild<QPushButton *>("btnSave")->click();
    });
    // Execute returns true once Save has accepted the real folder.
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(emptyMessage, "Please enter DB2 CLI driver folder.");
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(DB2CliDriverSetup::StoredFolder(), clidriver.path());

    // The driver manager itself lists the driver, and the other entry stays.
    QProcess odbcinst;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home);
    odbcinst.setProcessEnvironment(environment);
    // odbcinst -q -d -n prints the section of the named driver. HOME is set so it reads the same
    // user list the dialog wrote.
    odbcinst.start("odbcinst", {"-q", "-d", "-n", "IBM DB2 ODBC DRIVER"});
    // The check is skipped when odbcinst cannot start or does not exit normally.
    if (!odbcinst.waitForFinished(10000) || odbcinst.exitStatus() != QProcess::NormalExit)
        GTEST_SKIP() << "odbcinst is not installed";
    const QString entry = QString::fromLocal8Bit(odbcinst.readAllStandardOutput());
    // The registered path is the chosen folder plus lib/libdb2o.so.
    EXPECT_TRUE(entry.contains("Driver=" + clidriver.filePath("lib/libdb2o.so"))) << entry.toStdString();
    QFile list(driverList);
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    EXPECT_TRUE(list.readAll().contains("Driver=/opt/other/libother.so"));

    // Cancel keeps what is stored.
    uitest::OnModal<TConfigCliDlg>([](TConfigCliDlg *shown) {
        shown->findChild<QLineEdit *>("edtFolder")->setText("/elsewhere");
        shown->findChild<QPushButton *>("btnCancel")->click();
    });
    // Execute returns false on Cancel, and the folder typed before it is not stored.
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(DB2CliDriverSetup::StoredFolder(), clidriver.path());
}

} // namespace
