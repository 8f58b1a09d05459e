#pragma once

#include <QString>
#include <QStringList>

// Which database kinds the two sides are, chosen without rebuilding. The
// first of these that names a kind wins, for each side on its own:
//   1. the arguments "source_dbtype=<kind>" / "dest_dbtype=<kind>";
//   2. the key "DBType" of the sections "SourceDB" / "TargetDB" of the
//      session file given as "session=<file>";
//   3. the keys "SourceDBType" / "DestDBType" of the section "DBToDB" of
//      config.ini (the windowed run's setting);
//   4. the program's default pair.
// A kind is known when a logon option class is registered for it; names are
// matched without case and answered in their registered spelling.
namespace KindPairChoice {

struct TChoice
{
    QString SourceKind;
    QString DestKind;
    QString Error; // empty when both kinds are known
};

TChoice Choose(const QStringList &arguments, const QString &configFile, const QString &defaultSource,
               const QString &defaultDest);
// The kinds with a registered logon option class.
QStringList KnownKinds();

} // namespace KindPairChoice
