/*
 * Picks the source and target database kinds for a run. Choose takes the session file name from
 * the arguments, then for each side asks NamedKind for the first non-blank name among the
 * argument, the session file and the config file. KnownSpelling maps that name onto a kind that
 * KnownKinds found among the registered type names. A side with no name keeps its default, and the
 * first unknown name stops the choice with an error that lists the known kinds.
 */
#include "app/KindPairChoice.h"

#include "app/KindNames.h"
#include "app/MyIniFile.h"
#include "app/RttiUtil.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace KindPairChoice {

namespace {

// The first argument whose text before its first "=" matches the name, trimmed and without case,
// wins; an argument starting with "=" never matches. The value is trimmed and loses one pair of
// enclosing double quotes, so 'session = "a b.ini"' gives a b.ini. No match gives an empty string.
QString ArgumentValue(const QStringList &arguments, const QString &name)
{
    for (const QString &argument : arguments) {
        const qsizetype equals = argument.indexOf(QLatin1Char('='));
        if (equals > 0 && argument.left(equals).trimmed().compare(name, Qt::CaseInsensitive) == 0) {
            QString value = argument.mid(equals + 1).trimmed();
            if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
                value = value.mid(1, value.size() - 2);
            return value;
        }
    }
    return QString();
}

struct TSide
{
    const char *Parameter;
    const char *Section;
    const char *ConfigKey;
};

// The kind named for one side and where the name came from (for messages).
QString NamedKind(const QStringList &arguments, const QString &sessionFile, const QString &configFile,
                  const TSide &side, QString &origin)
{
    QString kind = ArgumentValue(arguments, QString::fromLatin1(side.Parameter));
    if (!kind.isEmpty()) {
        origin = QStringLiteral("the parameter %1").arg(QString::fromLatin1(side.Parameter));
        return kind;
    }
    // Each file is read only when it is named and exists; a value of blanks counts as no name, and
    // the search goes on.
    if (!sessionFile.isEmpty() && QFileInfo::exists(sessionFile)) {
        kind = TMyIniFile(sessionFile).ReadString(QString::fromLatin1(side.Section), QStringLiteral("DBType"), QString());
        if (!kind.trimmed().isEmpty()) {
            origin = QStringLiteral("the key DBType of the section %1 of %2").arg(QString::fromLatin1(side.Section), sessionFile);
            return kind.trimmed();
        }
    }
    if (!configFile.isEmpty() && QFileInfo::exists(configFile)) {
        kind = TMyIniFile(configFile).ReadString(QStringLiteral("DBToDB"), QString::fromLatin1(side.ConfigKey), QString());
        if (!kind.trimmed().isEmpty()) {
            origin = QStringLiteral("the key %1 of the section DBToDB of %2").arg(QString::fromLatin1(side.ConfigKey), configFile);
            return kind.trimmed();
        }
    }
    return QString();
}

// The registered spelling of a kind name, or empty when none matches.
QString KnownSpelling(const QString &name)
{
    const QString normalized = NormalizeKindName(name);
    for (const QString &kind : KnownKinds()) {
        // Both the shortened and the given name are tried, so "PG" finds "Postgres" and a full
        // name in any case finds itself; the first match in sorted order is returned.
        if (kind.compare(normalized, Qt::CaseInsensitive) == 0 || kind.compare(name, Qt::CaseInsensitive) == 0)
            return kind;
    }
    return QString();
}

} // namespace

QStringList KnownKinds()
{
    // The backreference makes both halves name the same kind:
    // "UOracleDBLogonOption.TOracleDBLogonOption" yields "Oracle", while a pair naming two
    // different kinds yields nothing.
    static const QRegularExpression logonOption(QStringLiteral(R"(^U(\w+)DBLogonOption\.T\1DBLogonOption$)"));
    QStringList kinds;
    for (const QString &name : TRttiUtil::RegisteredTypeNames()) {
        const QRegularExpressionMatch match = logonOption.match(name);
        if (match.hasMatch())
            kinds << match.captured(1);
    }
    kinds.sort(Qt::CaseInsensitive);
    return kinds;
}

TChoice Choose(const QStringList &arguments, const QString &configFile, const QString &defaultSource,
               const QString &defaultDest)
{
    const QString sessionFile = ArgumentValue(arguments, QStringLiteral("session"));
    const TSide sides[] = {{"source_dbtype", "SourceDB", "SourceDBType"}, {"dest_dbtype", "TargetDB", "DestDBType"}};
    TChoice choice{defaultSource, defaultDest, QString()};
    QString *kinds[] = {&choice.SourceKind, &choice.DestKind};
    for (int i = 0; i < 2; ++i) {
        QString origin;
        const QString named = NamedKind(arguments, sessionFile, configFile, sides[i], origin);
        if (named.isEmpty())
            continue;
        const QString known = KnownSpelling(named);
        // Returning here leaves the target at its default when the source was the unknown one.
        if (known.isEmpty()) {
            choice.Error = QStringLiteral("Unknown database kind \"%1\" (from %2). The known kinds are: %3.")
                               .arg(named, origin, KnownKinds().join(QStringLiteral(", ")));
            return choice;
        }
        *kinds[i] = known;
    }
    return choice;
}

} // namespace KindPairChoice
