/*
 * Produces the texts printed for --help and --version, and the arguments that request them.
 * UsageText builds the fixed help and then adds one line per database side; each line uses
 * ParamNames, which lists the names found in a logon option's parameter string.
 */
#include "cli/CmdLineHelp.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>

namespace CmdLineHelp {

QString HelpArgument()
{
    return QStringLiteral("--help");
}

QString VersionArgument()
{
    return QStringLiteral("--version");
}

QStringList ParamNames(const QString &cmdLineParams)
{
    // A name starts the text or follows whitespace, holds no blank, "=" or double quote, and must
    // be followed by "=" and an opening quote. Example: server="h" user="u" port=5 gives server
    // and user; port is skipped because its value lacks the quote.
    static const QRegularExpression pattern(QStringLiteral(R"((?:^|\s)([^\s="]+)=")"));
    QStringList names;
    auto matches = pattern.globalMatch(cmdLineParams);
    while (matches.hasNext())
        names << matches.next().captured(1);
    return names;
}

QString ProgramName()
{
    // Without a Qt application there is no file path to read, so the fixed name is answered.
    if (!QCoreApplication::instance())
        return QStringLiteral("lumenbridge");
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

QString UsageText(const QString &programName, const QList<TSideParams> &sides)
{
    // arg replaces each %1 with the program name. Every usage line has %1 at the same column, so
    // the columns keep lining up for any name length.
    QString text = QStringLiteral(
                       "Usage: %1                   open the main window\n"
                       "       %1 name=value ...    run unattended\n"
                       "       %1 --help | --version\n"
                       "\n"
                       "Arguments of an unattended run (names in any letter case; the first\n"
                       "occurrence of a name counts; quote values that hold blanks):\n"
                       "  session=FILE       run a session file\n"
                       "  workspace=FILE     run every session file listed in FILE, one per line\n"
                       "                     (takes precedence over session=)\n"
                       "  source_sql=FILE    run an SQL file on the source database\n"
                       "  dest_sql=FILE      run an SQL file on the target database\n"
                       "  sql=FILE           run an SQL file on the source database\n"
                       "  dryrun=1           check every value against the target and write nothing\n"
                       "                     (1, true, yes or on; 0, false, no or off to run);\n"
                       "                     a dry run runs no SQL file\n"
                       "  rejects=FILE       with session=, load the rows of a rejected-row file again\n"
                       "  logfile=FILE       write the run's log to FILE (without it nothing is logged)\n"
                       "\n"
                       "Logon: with a parameter whose name contains \"server\" or \"database\", both\n"
                       "databases are logged on from the parameters; otherwise from the sections\n"
                       "\"SourceDB\" and \"TargetDB\" of the session file (written by Create Batch File).\n")
                       .arg(programName);
    for (const TSideParams &side : sides) {
        // One line per side: for example, Side "Source", Kind "DB2" and Names server and user give
        // "  Source (DB2): server user".
        text += QStringLiteral("  %1 (%2): %3\n").arg(side.Side, side.Kind, side.Names.join(QLatin1Char(' ')));
    }
    // The note on unprefixed names appears only when at least one side line was written.
    if (!sides.isEmpty())
        text += QStringLiteral("  Most names also have a form without the prefix (username=, password=, ...)\n  that serves both sides.\n");
    text += QStringLiteral(
        "\n"
        "Exit codes:\n"
        "  0  the logons succeeded and every row of every item arrived\n"
        "  1  a logon failed, a file was missing or invalid, an SQL file or an item failed\n"
        "     (an item also fails when its rejected rows exceed the errors it allows)\n"
        "  2  every item completed, but some rows were rejected within the allowed count\n"
        "  3  the run was stopped by a signal (SIGINT, SIGTERM, SIGHUP) or a fatal error\n"
        "When several apply, 3 wins over 1, and 1 over 2.\n"
        "\n"
        "On a terminal, standard error shows the progress of the current item; standard\n"
        "output receives a summary table of the items at the end.\n");
    return text;
}

QString VersionText(const QString &version)
{
    return QStringLiteral("Lumenbridge ") + version + QLatin1Char('\n');
}

} // namespace CmdLineHelp
