/*
 * Tests the two-sided logon dialog that pairs an SQLite source with a PostgreSQL target. SetUp
 * requires the PostgreSQL server variables, makes a new SQLite file with an orders table in a
 * temporary folder, and builds the dialog over the source and target sides. Most tests queue code
 * with uitest::OnModal before calling ShowAndCheck. That code runs inside the modal dialog, fills
 * the fields, presses each page's btnConnect, and finally presses the dialog's own btConnect or
 * cancels. Failed connects go to the recording reporter, whose Reports list the tests count and
 * print.
 */
#include "db/DBLogon.h"
#include "db/DBLogonOption.h"
#include "db/sqlite/SqliteDBLogonOption.h"
#include "ui/DBLogonForm.h"
#include "ui/DBToDBLogonForm.h"
#include "ui/support/UiSides.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using uitest::TUiSides;

class LogonDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LB_REQUIRE_SERVER_ENV(uitest::PostgresVariables());
        sides = std::make_unique<TUiSides>(QStringLiteral("Sqlite"), QStringLiteral("Postgres"));
        sqliteFile = uitest::NewSqliteDatabase(folder.path(), {"create table orders(id integer primary key)"});
        dialog = std::make_unique<TDBToDBLogonForm>(&sides->Source, &sides->Target);
    }

    void TearDown() override
    {
        // The dialog is reset before the sides because it was built over pointers to sides->Source
        // and sides->Target.
        dialog.reset();
        sides.reset();
    }

    TDBLogonForm *SourceForm() const { return dialog->SourceForm(); }
    TDBLogonForm *TargetForm() const { return dialog->DestForm(); }

    // Finds a child by object name. When none is found it records a failure naming the widget,
    // then returns what findChild gave.
    template <class T>
    static T *Child(QWidget *form, const char *name)
    {
        T *child = form->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    // lblConnect carries a side's state; the tests expect 'Not Connected.', 'Connected.' or
    // 'Cannot Connect.'.
    static QString Status(QWidget *form) { return Child<QLabel>(form, "lblConnect")->text(); }

    // Sets only the source page's file field. An empty name is passed to trigger the input check.
    void FillSqlite(const QString &fileName) const
    {
        Child<QLineEdit>(SourceForm(), "edtDatabase")->setText(fileName);
    }

    // Fills the target page from the server variables. The password is a parameter so that one
    // test can give a wrong one.
    void FillPostgres(const QString &password) const
    {
        Child<QLineEdit>(TargetForm(), "edtServer")->setText(TTestServers::value("LB_PG_HOST"));
        Child<QLineEdit>(TargetForm(), "edtPort")->setText(TTestServers::value("LB_PG_PORT"));
        Child<QLineEdit>(TargetForm(), "edtDatabase")->setText(TTestServers::value("LB_PG_DATABASE"));
        Child<QLineEdit>(TargetForm(), "edtUsername")->setText(TTestServers::value("LB_PG_USER"));
        Child<QLineEdit>(TargetForm(), "edtPassword")->setText(password);
    }

    static void ClickConnect(QWidget *form) { Child<QPushButton>(form, "btnConnect")->click(); }

    QTemporaryDir folder;
    std::unique_ptr<TUiSides> sides;
    QString sqliteFile;
    std::unique_ptr<TDBToDBLogonForm> dialog;
    // Collects the error reports raised while the fixture lives; the tests compare its size and
    // text.
    uitest::TRecordingReporter reports;
    uitest::TModalScope modalAnswers;
};

TEST_F(LogonDialogTest, LogsOnToSqliteAndPostgresThroughTheDialogAndRemembersTheProfiles)
{
    EXPECT_EQ(dialog->windowTitle(), "Lumenbridge Logon");
    EXPECT_EQ(dialog->Pages()->tabText(0), "SQLite (Source)");
    EXPECT_EQ(dialog->Pages()->tabText(1), "PostgreSQL (Target)");

    QStringList statuses;
    // Records both states before and after each side connects, switching to the target page in
    // between. Then it presses the dialog's btConnect, which is distinct from each page's
    // btnConnect.
    uitest::OnModal<TDBToDBLogonForm>([&](TDBToDBLogonForm *shown) {
        statuses << Status(SourceForm()) << Status(TargetForm());
        FillSqlite(sqliteFile);
        ClickConnect(SourceForm());
        shown->Pages()->setCurrentIndex(1);
        FillPostgres(TTestServers::value("LB_PG_PASSWORD"));
        ClickConnect(TargetForm());
        statuses << Status(SourceForm()) << Status(TargetForm());
        shown->findChild<QPushButton *>(QStringLiteral("btConnect"))->click();
    });
    // Both sides are connected by now, so ShowAndCheck is expected to return true. Any reports are
    // printed if it does not.
    ASSERT_TRUE(dialog->ShowAndCheck()) << reports.Reports.join("\n").toStdString();
    EXPECT_EQ(statuses, QStringList({"Not Connected.", "Not Connected.", "Connected.", "Connected."}));
    EXPECT_TRUE(sides->Source.IsConnected());
    EXPECT_TRUE(sides->Target.IsConnected());
    EXPECT_TRUE(reports.Reports.isEmpty());

    // Both profiles are stored, each as the last one of its side; the page
    // offers and loads them again the next time the logon hands it out.
    const QString pgProfile = TTestServers::value("LB_PG_USER") + "@" + TTestServers::value("LB_PG_HOST") + ":"
                              + TTestServers::value("LB_PG_PORT") + ":" + TTestServers::value("LB_PG_DATABASE");
    // Each side stores its last profile under its role: 'Source' holds the SQLite file name and
    // 'Dest' holds the PostgreSQL profile name.
    EXPECT_EQ(sides->Source.GetLogon()->GetLogonOption()->ReadLastProfile("Source"), sqliteFile);
    EXPECT_EQ(sides->Target.GetLogon()->GetLogonOption()->ReadLastProfile("Dest"), pgProfile);
    // The fields are cleared first. That way the values read back below can only come from
    // GetLogonForm refilling the pages from the stored profiles.
    FillSqlite(QString());
    Child<QLineEdit>(TargetForm(), "edtServer")->clear();
    sides->Source.GetLogon()->GetLogonForm();
    sides->Target.GetLogon()->GetLogonForm();
    EXPECT_EQ(Child<QLineEdit>(SourceForm(), "edtDatabase")->text(), sqliteFile);
    EXPECT_EQ(Child<QComboBox>(SourceForm(), "cbbRecentDatabases")->currentText(), sqliteFile);
    EXPECT_EQ(Child<QLineEdit>(TargetForm(), "edtServer")->text(), TTestServers::value("LB_PG_HOST"));
    EXPECT_EQ(Child<QComboBox>(TargetForm(), "cbbRecentDatabases")->currentText(), pgProfile);

    // After logging off, the next showing says so again.
    sides->Source.GetLogon()->Disconnect();
    uitest::OnModal<TDBToDBLogonForm>([&](TDBToDBLogonForm *shown) {
        statuses = {Status(SourceForm()), Status(TargetForm())};
        shown->reject();
    });
    EXPECT_FALSE(dialog->ShowAndCheck());
    EXPECT_EQ(statuses, QStringList({"Not Connected.", "Connected."}));
}

TEST_F(LogonDialogTest, AFailedLogonShowsItsMessageAndTheDialogStaysUsable)
{
    QString okMessage;
    QString inputMessage;
    QString statusAfterFailure;
    QStringList reportsAfterFailure;
    int tabAfterOk = -1;
    // One showing tries a wrong password, an empty file name, a missing file and an early OK, and
    // ends with a full logon.
    uitest::OnModal<TDBToDBLogonForm>([&](TDBToDBLogonForm *shown) {
        shown->Pages()->setCurrentIndex(1);
        FillPostgres(QStringLiteral("not-the-password"));
        ClickConnect(TargetForm());
        statusAfterFailure = Status(TargetForm());
        // Copied at this point so the single report of the wrong password can be told apart from
        // the total counted at the end.
        reportsAfterFailure = reports.Reports;

        // An input check stops before anything is tried.
        FillSqlite(QString());
        // Set before the click, so the box raised by the input check is answered and its text kept
        // in inputMessage.
        uitest::AnswerMessageBox(&inputMessage);
        ClickConnect(SourceForm());

        // A missing source file is refused, never created empty.
        const QString missing = folder.filePath(QStringLiteral("missing.db"));
        // Connecting to a file that does not exist fails and must leave no file behind.
        FillSqlite(missing);
        ClickConnect(SourceForm());
        EXPECT_EQ(Status(SourceForm()), "Cannot Connect.");
        EXPECT_FALSE(QFile::exists(missing));

        // OK with no side connected names the source and switches to tab 0, the source page.
        uitest::AnswerMessageBox(&okMessage);
        shown->findChild<QPushButton *>(QStringLiteral("btConnect"))->click();
        tabAfterOk = shown->Pages()->currentIndex();

        FillSqlite(sqliteFile);
        ClickConnect(SourceForm());
        FillPostgres(TTestServers::value("LB_PG_PASSWORD"));
        ClickConnect(TargetForm());
        shown->findChild<QPushButton *>(QStringLiteral("btConnect"))->click();
    });
    // Two reports in all, one per failed connect: the wrong password and the missing file. The
    // empty name only raised a message box.
    EXPECT_TRUE(dialog->ShowAndCheck());
    EXPECT_EQ(statusAfterFailure, "Cannot Connect.");
    ASSERT_EQ(reportsAfterFailure.size(), 1);
    EXPECT_TRUE(reportsAfterFailure.first().contains("password", Qt::CaseInsensitive))
        << reportsAfterFailure.first().toStdString();
    EXPECT_EQ(inputMessage, "Please input Database file.");
    EXPECT_EQ(okMessage, "Please log on to source SQLite");
    EXPECT_EQ(tabAfterOk, 0);
    EXPECT_EQ(reports.Reports.size(), 2);
    // A failed logon saves no profile.
    QStringList profiles;
    // Scans every stored target profile name to make sure none carries the wrong password text.
    sides->Target.GetLogon()->GetLogonOption()->GetProfileNames(profiles);
    for (const QString &profile : profiles)
        EXPECT_FALSE(profile.contains("not-the-password"));
}

TEST_F(LogonDialogTest, OkNamesTheSideStillToLogOn)
{
    QString message;
    int tab = -1;
    // With only the source connected, OK names the target and moves to tab 1. Cancel then closes
    // the dialog, and the source stays connected.
    uitest::OnModal<TDBToDBLogonForm>([&](TDBToDBLogonForm *shown) {
        FillSqlite(sqliteFile);
        ClickConnect(SourceForm());
        uitest::AnswerMessageBox(&message);
        shown->findChild<QPushButton *>(QStringLiteral("btConnect"))->click();
        tab = shown->Pages()->currentIndex();
        shown->findChild<QPushButton *>(QStringLiteral("btCancel"))->click();
    });
    EXPECT_FALSE(dialog->ShowAndCheck());
    EXPECT_EQ(message, "Please log on to target PostgreSQL");
    EXPECT_EQ(tab, 1);
    EXPECT_TRUE(sides->Source.IsConnected());
}

// A server that takes its time: the window keeps handling events while the
// connect waits, takes no input meanwhile, and is usable again afterwards.
TEST_F(LogonDialogTest, TheWindowStaysLiveWhileAConnectWaits)
{
    // A local server that accepts connections but never answers. Its port replaces the configured
    // one, so the PostgreSQL connect has to wait.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    QList<QTcpSocket *> accepted;
    // Every pending socket is kept. 800 ms after a connection arrives, all kept sockets are
    // aborted, which ends the wait with a failure.
    QObject::connect(&silent, &QTcpServer::newConnection, [&] {
        while (QTcpSocket *socket = silent.nextPendingConnection())
            accepted << socket;
        // Answers nothing, then hangs up.
        QTimer::singleShot(800, [&] {
            for (QTcpSocket *socket : accepted)
                socket->abort();
        });
    });
    int ticks = 0;
    // Overwritten on each tick seen while the target page is Connecting. Starting at true, it can
    // only be false if some tick saw the dialog disabled.
    bool inputTakenDuringConnect = true;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        if (TargetForm()->State() == TDBLogonForm::TConnectState::Connecting) {
            ++ticks;
            inputTakenDuringConnect = dialog->isEnabled();
        }
    });
    // The ticker fires every 50 ms, but only while the event loop runs. So ticks grow only if the
    // connect keeps handling events as it waits.
    ticker.start(50);
    dialog->show();
    FillPostgres(TTestServers::value("LB_PG_PASSWORD"));
    Child<QLineEdit>(TargetForm(), "edtPort")->setText(QString::number(silent.serverPort()));
    // ClickConnect returns only once the attempt has ended, so the checks below see the final
    // state.
    ClickConnect(TargetForm());

    // More than three ticks means at least four were handled, about 200 ms of waiting against the
    // 800 ms hang-up.
    EXPECT_GT(ticks, 3) << "events were handled while connecting";
    EXPECT_FALSE(inputTakenDuringConnect);
    EXPECT_EQ(Status(TargetForm()), "Cannot Connect.");
    // Afterwards the dialog takes input again, and the one failed connect left exactly one report.
    EXPECT_TRUE(dialog->isEnabled());
    EXPECT_EQ(reports.Reports.size(), 1);
}

} // namespace
