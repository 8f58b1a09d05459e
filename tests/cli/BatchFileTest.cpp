// Batch files: the one command line, the names the dialog proposes, the
// checks before writing, the logon sections stored in the session file,
// and the dialog's buttons over a recording window.
#include "app/MyIniFile.h"
#include "app/RttiUtil.h"
#include "cli/BatchFileDialogView.h"
#include "cli/BatchFileText.h"
#include "cli/LogonBatchFileCreateDlg.h"
#include "cli/LogonBatchFileCreator.h"
#include "cli/LogonBatchOptions.h"
#include "db/UserStoreSandbox.h"
#include "db/db2/DB2DBLogonOption.h"
#include "db/oracle/OracleDBLogonOption.h"
#include "support/QStringPrinter.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

namespace {

// Answers an empty string when the file cannot be opened, so checks on a missing file fail on its
// content.
QString ReadAll(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The password holds a double quote, so the tests can see it survive encryption and being read
// back.
std::unique_ptr<TDB2DBLogonOption> Db2Option()
{
    auto option = std::make_unique<TDB2DBLogonOption>();
    option->Username = "etl_user";
    option->Password = "pa\"ss";
    option->Database = "SAMPLE";
    option->Protocol = "TCPIP";
    option->Hostname = "db2.example";
    option->Port = "50000";
    option->UseUnicode = "True";
    return option;
}

// The target logon; only its Password, tiger, is later looked for in the session file.
std::unique_ptr<TOracleDBLogonOption> OracleOption()
{
    auto option = std::make_unique<TOracleDBLogonOption>();
    option->Username = "scott";
    option->Password = "tiger";
    option->Protocol = "OCI Connect";
    option->Database = "ORCL";
    option->Mode = "Normal";
    option->UseUnicode = "False";
    return option;
}

// The command line puts two spaces after the quoted program and one before logfile, and the kind
// argument changes only the name before the first =. FileContent adds CRLF on Windows; elsewhere
// it adds a #!/bin/sh line and a trailing newline.
TEST(BatchFileText, TheCommandLineQuotesTheProgramAndBothFiles)
{
    const QString exe = "C:\\Tools\\app.exe";
    const QString session = "C:\\Jobs\\orders.uld";
    const QString log = "C:\\Jobs\\orders.log";
    const QString expected = QString("\"") + exe + "\"" + "  " + "session=" + "\"" + session + "\"" + " " + "logfile="
                             + "\"" + log + "\"";
    EXPECT_EQ(BatchFileText::WindowsCommandLine(exe, "session", session, log), expected);
    EXPECT_EQ(BatchFileText::WindowsCommandLine(exe, "task", session, log), QString(expected).replace("session=", "task="));
    // Plain names read the same in the shell's form.
    EXPECT_EQ(BatchFileText::ShellCommandLine("/opt/lb/lumenbridge", "session", "/jobs/orders.uld", "/jobs/orders.log"),
              "\"/opt/lb/lumenbridge\"  session=\"/jobs/orders.uld\" logfile=\"/jobs/orders.log\"");
#ifdef Q_OS_WIN
    EXPECT_EQ(BatchFileText::FileContent(exe, "session", session, log), expected + "\r\n");
#else
    EXPECT_EQ(BatchFileText::FileContent("/opt/lb/lumenbridge", "session", "/jobs/orders.uld", "/jobs/orders.log"),
              "#!/bin/sh\n\"/opt/lb/lumenbridge\"  session=\"/jobs/orders.uld\" logfile=\"/jobs/orders.log\"\n");
#endif
}

#ifndef Q_OS_WIN
// The shell gives back every text exactly as it was quoted.
TEST(BatchFileText, ShellQuotingSurvivesTheShell)
{
    // Each text holds something the shell would otherwise expand, split or end a quote on: spaces,
    // both quote kinds, variables, command substitution, backslashes, globs, operators, a tab,
    // non-ASCII letters and an empty string.
    const QStringList texts = {
        "/plain/path.uld",
        "/jobs/my orders.uld",
        "/jobs/say \"hi\".uld",
        "/jobs/it's.uld",
        "/jobs/$HOME and ${PATH}.uld",
        "/jobs/`id` $(id).uld",
        "/jobs/back\\slash\\.uld",
        "/jobs/star * and ? [a].uld",
        "/jobs/semi;colon & amp | pipe > gt.uld",
        "/jobs/tab\there.uld",
        "/jobs/ünïcødé.uld",
        "",
    };
    for (const QString &text : texts) {
        QProcess shell;
        // printf '%s' prints its argument without a newline and without reading escapes, so the
        // output equals the text only if the shell received it as one unchanged word.
        shell.start("/bin/sh", {"-c", "printf '%s' " + BatchFileText::ShellQuote(text)});
        ASSERT_TRUE(shell.waitForFinished());
        EXPECT_EQ(QString::fromUtf8(shell.readAllStandardOutput()), text) << BatchFileText::ShellQuote(text).toStdString();
    }
}
#endif

// Only the extension at the end of the file name is replaced. Dots in folder names stay, and a
// name without an extension gets .log appended.
TEST(BatchFileText, ProposedNamesReplaceOnlyTheExtension)
{
    struct TCase
    {
        QString session;
        QString log;
    };
    const QList<TCase> cases = {
        {"C:\\Jobs\\orders.uld", "C:\\Jobs\\orders.log"},
        {"/jobs/orders.uld", "/jobs/orders.log"},
        {"/jobs/archive.2024.uls", "/jobs/archive.2024.log"},
        // The extension is the one at the end, not its first occurrence.
        {"/jobs/a.uld.d/orders.uld", "/jobs/a.uld.d/orders.log"},
        {"C:\\x.uld\\y.uld", "C:\\x.uld\\y.log"},
        // A name without an extension gets one.
        {"/jobs/orders", "/jobs/orders.log"},
        {"/jobs.d/orders", "/jobs.d/orders.log"},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(BatchFileText::ReplaceExtension(c.session, ".log"), c.log) << c.session.toStdString();
    // bat on Windows, sh elsewhere, matching the kind of script FileContent writes.
    EXPECT_EQ(BatchFileText::DefaultExtension(),
#ifdef Q_OS_WIN
              "bat"
#else
              "sh"
#endif
    );
}

// The quoted value after the first _password= becomes six asterisks, even when it was empty. Later
// passwords and all other text stay as they were.
TEST(BatchFileText, TheFirstPasswordIsMasked)
{
    struct TCase
    {
        QString params;
        QString shown;
    };
    const QString db2 = Db2Option()->GetCmdLineParams();
    const QList<TCase> cases = {
        {" db2_username=\"etl_user\" db2_password=\"secret\" db2_server=\"SAMPLE\"",
         " db2_username=\"etl_user\" db2_password=\"******\" db2_server=\"SAMPLE\""},
        {" oracle_password=\"\" oracle_database=\"ORCL\"", " oracle_password=\"******\" oracle_database=\"ORCL\""},
        {" a_password=\"one\" b_password=\"two\"", " a_password=\"******\" b_password=\"two\""},
        {" db2_username=\"etl_user\"", " db2_username=\"etl_user\""},
        {"", ""},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(BatchFileText::MaskFirstPassword(c.params), c.shown) << c.params.toStdString();
    // The real DB2 parameter string: only the value of db2_password changes.
    const QString masked = BatchFileText::MaskFirstPassword(Db2Option()->GetCmdLineParams());
    EXPECT_TRUE(masked.startsWith(" db2_username=\"etl_user\" db2_password=\"******\"")) << masked.toStdString();
    // The + 7 skips the six asterisks and the closing quote, so everything after the mask must
    // match the end of the unmasked string.
    EXPECT_TRUE(db2.endsWith(masked.mid(masked.indexOf("******\"") + 7))) << "the rest is unchanged";
}

// Logons are checked before file names, and the names in the order session, log, batch. Validate
// answers true only when ErrorMessage is empty.
TEST(BatchOptions, TheFirstMissingNameIsReportedAndTheLogonsComeFirst)
{
    struct TCase
    {
        QString session, log, batch;
        bool sourceValid;
        QString message;
    };
    const QList<TCase> cases = {
        {"", "", "", true, "Please enter sessoin file name."},
        {"s.uld", "", "", true, "Please enter log file name."},
        {"s.uld", "s.log", "", true, "Please enter batch file name."},
        {"", "s.log", "s.sh", true, "Please enter sessoin file name."},
        {"s.uld", "s.log", "s.sh", false, "Please enter Username."},
        {"", "", "", false, "Please enter Username."},
        {"s.uld", "s.log", "s.sh", true, ""},
    };
    for (const TCase &c : cases) {
        auto source = Db2Option();
        // Clearing Username makes the source logon fail, and its message wins even when every name
        // is also missing.
        if (!c.sourceValid)
            source->Username.clear();
        auto target = OracleOption();
        TLogonBatchOptions options;
        options.SourceLogonOption = source.get();
        options.TargetLogonOption = target.get();
        options.SessionFile = c.session;
        options.LogFile = c.log;
        options.BatchFile = c.batch;
        EXPECT_EQ(options.Validate(), c.message.isEmpty()) << c.message.toStdString();
        EXPECT_EQ(options.ErrorMessage, c.message);
    }
}

class BatchFileWriteTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(Dir.isValid()); }

    // Declared before Dir, so it is constructed first and destroyed last.
    UserStoreSandbox Store;
    QTemporaryDir Dir;
};

TEST_F(BatchFileWriteTest, CreatingStoresBothLogonsEncryptedAndWritesTheScript)
{
    // The folder name holds a single quote, double quotes and $, so the script's quoting is tested
    // on a real path.
    const QString folder = Dir.filePath("it's \"my\" $jobs");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString session = folder + "/orders.uld";
    {
        TMyIniFile ini(session);
        ini.WriteString("Load", "ConvertType", "TableToTable");
        ini.WriteString("SourceDB", "Stale", "gone?");
    }
    const QString batch = folder + "/orders.sh";
    // An existing script at the batch name; the content check below shows CreateBatchFile replaces
    // it.
    QFile old(batch);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("echo old script\n");
    old.close();

    auto source = Db2Option();
    auto target = OracleOption();
    TLogonBatchOptions options;
    options.SourceLogonOption = source.get();
    options.TargetLogonOption = target.get();
    options.SessionFile = session;
    options.LogFile = folder + "/orders.log";
    options.BatchFile = batch;
    options.SetExeName("/opt/lb/lumenbridge");
    ASSERT_TRUE(options.Validate());
    // Writes both logon sections into the session file and the script to BatchFile.
    options.CreateBatchFile();

    TMyIniFile ini(session);
    EXPECT_EQ(ini.ReadString("Load", "ConvertType", ""), "TableToTable") << "the session keeps its own section";
    EXPECT_EQ(ini.ReadString("SourceDB", "Database", ""), "SAMPLE");
    EXPECT_EQ(ini.ReadString("SourceDB", "Hostname", ""), "db2.example");
    EXPECT_EQ(ini.ReadString("TargetDB", "Database", ""), "ORCL");
    // Each section has PasswordEncrypted=1 and a non-empty Password, yet neither plain password
    // appears anywhere in the file.
    for (const QString section : {"SourceDB", "TargetDB"}) {
        EXPECT_EQ(ini.ReadString(section, "PasswordEncrypted", ""), "1") << section.toStdString();
        EXPECT_FALSE(ini.ReadString(section, "Password", "").isEmpty()) << section.toStdString();
    }
    EXPECT_FALSE(ReadAll(session).contains("tiger"));
    EXPECT_FALSE(ReadAll(session).contains("pa\"ss"));
    // Read back the way the unattended run reads them.
    TDB2DBLogonOption sourceBack;
    sourceBack.LoadFromIni(session, "SourceDB");
    EXPECT_EQ(sourceBack.Password, "pa\"ss");
    TOracleDBLogonOption targetBack;
    targetBack.LoadFromIni(session, "TargetDB");
    EXPECT_EQ(targetBack.Password, "tiger");
    EXPECT_EQ(targetBack.Username, "scott");

#ifndef Q_OS_WIN
    // Both file paths go through ShellQuote, while the program path is only wrapped in double
    // quotes.
    EXPECT_EQ(ReadAll(batch), "#!/bin/sh\n\"/opt/lb/lumenbridge\"  session=" + BatchFileText::ShellQuote(session)
                                  + " logfile=" + BatchFileText::ShellQuote(folder + "/orders.log") + "\n");
    struct stat info = {};
    ASSERT_EQ(::stat(QFile::encodeName(batch).constData(), &info), 0);
    // The mode bits must be exactly 0755: executable by all, writable only by the owner.
    EXPECT_EQ(info.st_mode & 07777, 0755u);
#endif
}

// Validate passes even with no logon options set. Writing into a folder that does not exist then
// throws AppException.
TEST_F(BatchFileWriteTest, AFileThatCannotBeWrittenRaises)
{
    TLogonBatchOptions options;
    options.SessionFile = Dir.filePath("s.uld");
    options.LogFile = Dir.filePath("s.log");
    options.BatchFile = Dir.filePath("no folder/s.sh");
    ASSERT_TRUE(options.Validate());
    EXPECT_THROW(options.CreateBatchFile(), AppException);
}

// The dialog's window, recorded; its ShowModal presses the buttons the
// test chose, in order.
class TRecordingView : public IBatchFileDialogView
{
public:
    // Static, because the dialog creates its own view from the registered type; the test sets
    // presses and reads events through these members.
    static inline QStringList Events;
    static inline QStringList Presses;
    static inline QString LogNameTyped;
    static inline bool UseTyped = false;

    void SetSessionLabel(const QString &caption) override { Events << "label " + caption; }
    void SetFileNames(const QString &s, const QString &l, const QString &b) override
    {
        Session = s;
        Log = l;
        Batch = b;
        Events << "names " + s + " | " + l + " | " + b;
    }
    QString SessionFileName() const override { return Session; }
    // With UseTyped set, the log name comes from LogNameTyped, so a test can make the dialog see
    // an empty name. Pressing "fix log" switches back to the proposed name.
    QString LogFileName() const override { return UseTyped ? LogNameTyped : Log; }
    QString BatchFileName() const override { return Batch; }
    void ShowLogons(const QString &sk, const QString &sp, const QString &tk, const QString &tp) override
    {
        Events << "logons " + sk + " |" + sp + " | " + tk + " |" + tp;
    }
    // Replays Presses in order against the dialog. Once a handler calls Close, the remaining
    // presses are skipped.
    void ShowModal(TLogonBatchFileCreateDlg &dialog) override
    {
        Events << "modal";
        // Cleared on entry, so a Close from an earlier run does not stop this one.
        Closed = false;
        for (const QString &press : Presses) {
            if (Closed)
                break;
            if (press == "ok")
                dialog.Ok();
            else if (press == "schedule")
                dialog.CreateAndSchedule();
            else if (press == "cancel")
                dialog.Cancel();
            else if (press == "fix log")
                UseTyped = false;
        }
    }
    void Close() override
    {
        Closed = true;
        Events << "close";
    }
    void ShowMessage(const QString &text) override { Events << "message " + text; }
    void OpenInEditor(const QString &fileName) override { Events << "editor " + fileName; }
    void ShowTaskList(const QString &batchFile) override { Events << "tasks " + batchFile; }

private:
    QString Session, Log, Batch;
    bool Closed = false;
};

class BatchFileDialogTest : public BatchFileWriteTest
{
protected:
    // Registers TRecordingView under the dialog's view name and clears the static recording state,
    // which would otherwise carry over between tests.
    void SetUp() override
    {
        BatchFileWriteTest::SetUp();
        TRttiUtil::RegisterType<TRecordingView>(BatchFileDialogViewName);
        TRecordingView::Events.clear();
        TRecordingView::Presses.clear();
        TRecordingView::UseTyped = false;
        Creator.SetLogonOptions(Source.get(), Target.get());
        Session = Dir.filePath("orders.uld");
    }
    // Unregistering leaves no view behind for tests that expect none.
    void TearDown() override { TRttiUtil::Unregister(BatchFileDialogViewName); }

    QString Ext() const { return "." + BatchFileText::DefaultExtension(); }

    std::unique_ptr<TDB2DBLogonOption> Source = Db2Option();
    std::unique_ptr<TOracleDBLogonOption> Target = OracleOption();
    TLogonBatchFileCreator Creator;
    QString Session;
};

// Expected order: the label, the names proposed from the session file, the logons with masked
// passwords, then after OK the created message, the editor and close.
TEST_F(BatchFileDialogTest, OkWritesTheFileOfThePresetNamesAndOpensIt)
{
    TRecordingView::Presses = {"ok"};
    Creator.ShowDialogFor(Session);
    const QString log = Dir.filePath("orders.log");
    const QString batch = Dir.filePath("orders" + Ext());
    EXPECT_EQ(TRecordingView::Events,
              QStringList({"label Session File", "names " + Session + " | " + log + " | " + batch,
                           "logons DB2 (Source DB) |" + BatchFileText::MaskFirstPassword(Source->GetCmdLineParams())
                               + " | Oracle (Target DB) |" + BatchFileText::MaskFirstPassword(Target->GetCmdLineParams()),
                           "modal", "message File " + batch + " Created.", "editor " + batch, "close"}));
    EXPECT_TRUE(ReadAll(batch).contains("session=") && ReadAll(batch).contains("logfile="));
    EXPECT_TRUE(TMyIniFile(Session).SectionExists("SourceDB"));
    EXPECT_TRUE(TMyIniFile(Session).SectionExists("TargetDB"));
}

TEST_F(BatchFileDialogTest, AFailedCheckShowsItsMessageWritesNothingAndStaysOpen)
{
    TRecordingView::UseTyped = true;
    TRecordingView::LogNameTyped = "";
    // The first OK fails on the empty log name and the dialog stays open. "fix log" restores the
    // proposed name, so the second OK succeeds.
    TRecordingView::Presses = {"ok", "fix log", "ok"};
    Creator.ShowDialogFor(Session);
    // Only events from modal onward are compared.
    const QStringList events = TRecordingView::Events.mid(TRecordingView::Events.indexOf("modal"));
    const QString batch = Dir.filePath("orders" + Ext());
    EXPECT_EQ(events, QStringList({"modal", "message Please enter log file name.", "message File " + batch + " Created.",
                                   "editor " + batch, "close"}));

    TRecordingView::Events.clear();
    QFile::remove(batch);
    QFile::remove(Session);
    TRecordingView::UseTyped = true;
    // The check fails again and Cancel follows: Execute answers false, and neither the script nor
    // the logon sections are written.
    TRecordingView::Presses = {"ok", "cancel"};
    auto dialog = Creator.CreateDialog();
    ASSERT_TRUE(dialog);
    dialog->SetSessionFile(Session);
    EXPECT_FALSE(dialog->Execute());
    EXPECT_FALSE(QFile::exists(batch));
    EXPECT_FALSE(QFile::exists(Session)) << "no logon sections written either";
    EXPECT_EQ(TRecordingView::Events.mid(TRecordingView::Events.indexOf("modal")),
              QStringList({"modal", "message Please enter log file name.", "close"}));
}

// Create and schedule writes the script and passes it to ShowTaskList instead of the editor, and
// Execute answers true.
TEST_F(BatchFileDialogTest, CreateAndScheduleHandsTheFileToTheTaskList)
{
    TRecordingView::Presses = {"schedule"};
    auto dialog = Creator.CreateDialog();
    ASSERT_TRUE(dialog);
    dialog->SetSessionFile(Session);
    EXPECT_TRUE(dialog->Execute());
    const QString batch = Dir.filePath("orders" + Ext());
    EXPECT_EQ(TRecordingView::Events.mid(TRecordingView::Events.indexOf("modal")),
              QStringList({"modal", "message File " + batch + " Created.", "tasks " + batch, "close"}));
}

TEST_F(BatchFileDialogTest, TaskFilesChangeTheLabelAndTheArgument)
{
    // ParamKind set to task changes the session label and makes the script pass task= instead of
    // session=.
    Creator.ParamKind = "task";
    TRecordingView::Presses = {"ok"};
    Creator.ShowDialogFor(Session);
    EXPECT_EQ(TRecordingView::Events.value(1), "label Task File");
    EXPECT_TRUE(ReadAll(Dir.filePath("orders" + Ext())).contains("  task=")) << ReadAll(Dir.filePath("orders" + Ext())).toStdString();
}

// With no view registered, CreateDialog answers null and both Show calls return without writing
// the log or any other file.
TEST(BatchFileCreator, WithoutAWindowThereIsNoDialog)
{
    TLogonBatchFileCreator creator;
    EXPECT_EQ(creator.CreateDialog(), nullptr);
    creator.ShowDialogFor("/nowhere/orders.uld");
    creator.ShowDialog();
    EXPECT_FALSE(QFile::exists("/nowhere/orders.log"));
}

} // namespace
