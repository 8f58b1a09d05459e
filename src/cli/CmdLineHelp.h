#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The texts of "--help" and "--version".
namespace CmdLineHelp {

QString HelpArgument();
QString VersionArgument();

// The logon parameters one database side understands.
struct TSideParams
{
    QString Side; // "Source", "Target"
    QString Kind; // "DB2", "Oracle"
    QStringList Names;
};

// The names of " name=\"value\"" parameters, in order.
QStringList ParamNames(const QString &cmdLineParams);

// The running program's file name ("lumenbridge").
QString ProgramName();
QString UsageText(const QString &programName, const QList<TSideParams> &sides);
// "Lumenbridge " + version, ended by "\n".
QString VersionText(const QString &version);

} // namespace CmdLineHelp
