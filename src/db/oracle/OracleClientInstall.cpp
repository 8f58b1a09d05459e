#include "db/oracle/OracleClientInstall.h"

#include "app/FileUtil.h"
#include "db/access/SqlTextScanner.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#ifdef Q_OS_WIN
#include <QSettings>
#endif

namespace {

// The parts of tnsnames.ora text that matter for alias names, split the way
// the SQL tokenizer of the access layer splits SQL: names, numbers and
// single symbols, with blanks, comments and quoted texts left out.
struct TTnsToken
{
    enum TKind { tkName, tkNumber, tkSymbol };
    TKind Kind;
    QString Text;
};

bool IsNameStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

bool IsNamePart(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c == QLatin1Char('#');
}

QList<TTnsToken> Tokenize(const QString &text)
{
    QList<TTnsToken> tokens;
    qsizetype pos = 0;
    while (pos < text.size()) {
        qsizetype end = pos;
        if (TSqlTextScanner::partAt(text, pos, end) != TSqlTextScanner::pkCode) {
            pos = end;
            continue;
        }
        const QChar c = text.at(pos);
        if (c.isSpace()) {
            ++pos;
            continue;
        }
        end = pos + 1;
        TTnsToken::TKind kind = TTnsToken::tkSymbol;
        if (IsNameStart(c)) {
            kind = TTnsToken::tkName;
            while (end < text.size() && IsNamePart(text.at(end)))
                ++end;
        } else if (c.isDigit()) {
            kind = TTnsToken::tkNumber;
            while (end < text.size() && text.at(end).isDigit())
                ++end;
        }
        tokens.append({kind, text.mid(pos, end - pos)});
        pos = end;
    }
    return tokens;
}

QString WithoutCommentLines(const QString &text)
{
    QStringList kept;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        if (!line.trimmed().startsWith(QLatin1Char('#')))
            kept << line;
    }
    return kept.join(QLatin1Char('\n'));
}

// Collects the names at parenthesis depth 0.
class TAliasCollector
{
public:
    void Add(const TTnsToken &token)
    {
        if (token.Kind == TTnsToken::tkSymbol && ChangesDepth(token.Text))
            return;
        if (m_depth > 0)
            return;
        if (token.Kind == TTnsToken::tkSymbol)
            AddSymbol(token.Text);
        else
            AddNamePart(token);
    }

    const QStringList &Aliases() const { return m_aliases; }

private:
    bool ChangesDepth(const QString &symbol)
    {
        if (symbol == QLatin1String("("))
            ++m_depth;
        else if (symbol == QLatin1String(")"))
            m_depth = std::max(0, m_depth - 1); // a stray ")" must not hide every later alias
        else
            return false;
        return true;
    }

    void AddSymbol(const QString &symbol)
    {
        if (symbol == QLatin1String("=") || symbol == QLatin1String(",")) {
            EndAlias();
        } else if (symbol == QLatin1String(".")) {
            m_afterDot = true;
        } else if (symbol == QLatin1String("-")) {
            AddNamePart({TTnsToken::tkSymbol, symbol});
        }
    }

    void AddNamePart(const TTnsToken &token)
    {
        if (!m_afterDot) {
            m_alias += token.Text;
            return;
        }
        m_afterDot = false;
        if (token.Kind == TTnsToken::tkName && token.Text.compare(QLatin1String("WORLD"), Qt::CaseInsensitive) == 0)
            return;
        m_alias += QLatin1Char('.') + token.Text;
    }

    void EndAlias()
    {
        if (!m_alias.isEmpty())
            m_aliases << m_alias;
        m_alias.clear();
        m_afterDot = false;
    }

    int m_depth = 0;
    bool m_afterDot = false;
    QString m_alias;
    QStringList m_aliases;
};

QString ExistingFile(const QString &folder, const QString &relativePath)
{
    if (folder.isEmpty())
        return QString();
    const QString file = QDir(folder).filePath(relativePath);
    return QFileInfo(file).isFile() ? file : QString();
}

#ifdef Q_OS_WIN
QString OracleKeyValue(QSettings &oracle, const QString &subkey, const QString &valueName)
{
    return oracle.value(subkey + QLatin1Char('/') + valueName).toString();
}

QString WindowsOracleValue(const QString &valueName)
{
    QSettings oracle(QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\ORACLE"), QSettings::NativeFormat);
    QString value = OracleKeyValue(oracle, QStringLiteral("HOME0"), valueName);
    const QStringList homes = oracle.childGroups();
    if (value.isEmpty()) {
        for (auto it = homes.crbegin(); it != homes.crend(); ++it) {
            if (it->toUpper().startsWith(QLatin1String("KEY"))) {
                value = OracleKeyValue(oracle, *it, valueName);
                break;
            }
        }
    }
    for (qsizetype i = 0; value.isEmpty() && i < homes.size(); ++i)
        value = OracleKeyValue(oracle, homes[i], valueName);
    return value;
}
#endif

} // namespace

QString OracleRegistryValue(const QString &valueName)
{
#ifdef Q_OS_WIN
    return WindowsOracleValue(valueName);
#else
    return qEnvironmentVariable(valueName.toLocal8Bit().constData());
#endif
}

QString OracleHome()
{
    return OracleRegistryValue(QStringLiteral("ORACLE_HOME"));
}

QString TnsAdmin()
{
    return OracleRegistryValue(QStringLiteral("TNS_ADMIN"));
}

QString TnsNamesFile(const QString &oracleHome, const QString &tnsAdmin)
{
    const QString fileName = QStringLiteral("tnsnames.ora");
    QString file = ExistingFile(tnsAdmin, fileName);
    if (file.isEmpty())
        file = ExistingFile(oracleHome, QStringLiteral("network/admin/") + fileName);
    if (file.isEmpty())
        file = ExistingFile(oracleHome, QStringLiteral("net80/admin/") + fileName);
    return file;
}

QStringList TnsNamesAliases(const QString &text)
{
    TAliasCollector collector;
    for (const TTnsToken &token : Tokenize(WithoutCommentLines(text)))
        collector.Add(token);
    return collector.Aliases();
}

void GetOCIAliases(QStringList &list)
{
    // An Instant Client installation often has TNS_ADMIN without ORACLE_HOME.
    const QString home = OracleHome();
    const QString tnsAdmin = TnsAdmin();
    if (home.isEmpty() && tnsAdmin.isEmpty())
        return;
    try {
        const QString file = TnsNamesFile(home, tnsAdmin);
        if (file.isEmpty())
            return;
        list = TnsNamesAliases(FileUtil::ReadTextFile(file));
    } catch (const std::exception &) {
        // The alias list is a convenience of the dialog: an unreadable file
        // leaves it as it was.
    }
}
