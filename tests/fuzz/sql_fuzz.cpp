// SQL texts. Free text: the statements the splitter returns, in order, cover
// every character of the script but blanks, comments, ";" and "/" lines.
// Generated scripts (literals of every kind, q-quotes with any delimiter,
// comments, parameters): the statements and parameters are exactly the ones
// the generator wrote.
#include "FuzzSupport.h"
#include "db/access/SqlParamParser.h"
#include "db/access/SqlScriptSplitter.h"
#include "db/access/SqlTextScanner.h"

namespace {

void CheckCoverage(const QString &script)
{
    const std::vector<TSqlScriptSplitter::TStatement> statements = TSqlScriptSplitter::split(script);
    qsizetype pos = 0;
    for (const TSqlScriptSplitter::TStatement &statement : statements) {
        FUZZ_CHECK(!statement.sql.isEmpty(), script);
        // Before it: blanks, comments and separators only; then the
        // statement itself, whole.
        // A statement never starts with a comment: comments are skipped
        // before the statement is looked for.
        for (;;) {
            FUZZ_CHECK(pos < script.size(), script + QStringLiteral(" | ") + statement.sql);
            qsizetype end = pos;
            const TSqlTextScanner::TPartKind kind = TSqlTextScanner::partAt(script, pos, end);
            if (kind == TSqlTextScanner::pkLineComment || kind == TSqlTextScanner::pkBlockComment) {
                pos = end;
                continue;
            }
            if (QStringView(script).mid(pos).startsWith(statement.sql))
                break;
            const QChar c = script.at(pos);
            FUZZ_CHECK(c.isSpace() || c == QLatin1Char(';') || c == QLatin1Char('/'),
                       script + QStringLiteral(" | ") + statement.sql);
            ++pos;
        }
        pos += statement.sql.size();
    }
    TSqlParamParser::parse(script);
}

// A script built from the bytes, with the statements and parameter names it
// must give.
class TScriptBuilder
{
public:
    TScriptBuilder(const uint8_t *data, size_t size) : m_data(data), m_size(size) {}

    void Build()
    {
        while (m_pos < m_size) {
            switch (Next() % 9) {
            case 0: Code(QStringLiteral(" select")); break;
            case 1: Code(QStringLiteral(" t1")); break;
            case 2: {
                const QString name = QStringLiteral("p%1").arg(Next() % 4);
                Code(QStringLiteral(" :") + name);
                m_params << name;
                break;
            }
            case 3: Code(QStringLiteral(" '") + Content(QStringLiteral("'")).replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'')); break;
            case 4: QQuote(); break;
            case 5: EndStatement(); break;
            case 6: m_script += QStringLiteral(" --") + Content(QStringLiteral("\n")) + QLatin1Char('\n'); break;
            case 7: m_script += QStringLiteral(" /*") + Content(QStringLiteral("*")) + QStringLiteral("*/"); break;
            default: m_script += QLatin1Char(Next() % 2 ? '\n' : ' '); break;
            }
        }
        EndStatement();
    }

    const QString &Script() const { return m_script; }
    const QStringList &Statements() const { return m_statements; }
    const QStringList &Params() const { return m_allParams; }

private:
    uint8_t Next() { return m_pos < m_size ? m_data[m_pos++] : 0; }

    // Up to 8 characters from an alphabet full of SQL punctuation; never a
    // "/" (a "/" line ends a statement anywhere) nor a character of stop.
    QString Content(const QString &stop)
    {
        static const QString alphabet = QStringLiteral("a;:'q[]{}()<>!#-*\n $\"");
        QString text;
        for (int n = Next() % 9; n > 0; --n) {
            const QChar c = alphabet.at(Next() % alphabet.size());
            if (!stop.contains(c))
                text += c;
        }
        return text;
    }

    void QQuote()
    {
        static const QString openers = QStringLiteral("[({<!#|a");
        static const QString closers = QStringLiteral("])}>!#|a");
        const int choice = Next() % openers.size();
        QString content = Content(QString());
        // The closing delimiter followed by a quote would end it early.
        const QString early = QString(closers.at(choice)) + QLatin1Char('\'');
        while (content.contains(early))
            content.replace(early, QString(closers.at(choice)));
        while (content.endsWith(closers.at(choice)))
            content.chop(1);
        Code(QStringLiteral(" q'") + openers.at(choice) + content + closers.at(choice) + QLatin1Char('\''));
    }

    void Code(const QString &text)
    {
        m_script += text;
        m_current += text;
    }

    void EndStatement()
    {
        if (!m_current.trimmed().isEmpty()) {
            m_statements << m_current.trimmed();
            m_allParams << m_params;
        }
        m_params.clear();
        m_current.clear();
        m_script += QLatin1Char(';');
    }

    const uint8_t *m_data;
    size_t m_size;
    size_t m_pos = 0;
    QString m_script;
    QString m_current;
    QStringList m_params;
    QStringList m_allParams;
    QStringList m_statements;
};

void CheckGenerated(const uint8_t *data, size_t size)
{
    TScriptBuilder builder(data, size);
    builder.Build();
    const std::vector<TSqlScriptSplitter::TStatement> statements = TSqlScriptSplitter::split(builder.Script());
    FUZZ_CHECK(int(statements.size()) == builder.Statements().size(), builder.Script());
    QStringList params;
    for (const TSqlScriptSplitter::TStatement &statement : statements)
        params << TSqlParamParser::parse(statement.sql).markerNames;
    FUZZ_CHECK(params == builder.Params(), builder.Script());
    FUZZ_CHECK(TSqlParamParser::parse(builder.Script()).markerNames == builder.Params(), builder.Script());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    if (data[0] % 2 == 0)
        CheckCoverage(QString::fromUtf8(FuzzSupport::Bytes(data + 1, size - 1)));
    else
        CheckGenerated(data + 1, size - 1);
    return 0;
}
