/*
 * Reads DEFINE lines into an ordered list of "name=value" texts and substitutes "&&name"
 * references from that list. CollectDefinitions must run before Value or ApplyDefinitions, which
 * only read m_definitions; WithoutDefinitionLines and IsDefinitionLine work on the text alone.
 * Both line-based functions split with the same Lines helper, so any of "\r\n", "\n" or "\r" ends
 * a line.
 */
#include "ui/DefinedValuesParser.h"

#include <QProcess>
#include <QRegularExpression>

namespace {

const QRegularExpression &DefinitionLine()
{
    // DEFINE must be the whole first word: "DEFINE x=1" and a bare "define" match, "DEFINED x"
    // does not.
    static const QRegularExpression pattern(QStringLiteral("^\\s*DEFINE(\\s.*)?$"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

// "&&" and a name of letters, digits and "_".
const QRegularExpression &Reference()
{
    static const QRegularExpression pattern(QStringLiteral("&&(\\w+)"));
    return pattern;
}

QStringList Lines(const QString &text)
{
    // "\r\n" is tried first, so a Windows line ending counts as one break and not two.
    return text.split(QRegularExpression(QStringLiteral("\\r\\n|\\n|\\r")));
}

} // namespace

bool TDefinedValuesParser::IsDefinitionLine(const QString &line)
{
    return DefinitionLine().match(line).hasMatch();
}

void TDefinedValuesParser::CollectDefinitions(const QString &text)
{
    static const QRegularExpression blanksAroundEquals(QStringLiteral("\\s*=\\s*"));
    m_definitions.clear();
    for (const QString &line : Lines(text)) {
        if (!IsDefinitionLine(line))
            continue;
        QString command = line.trimmed();
        // "DEFINE tab = ORDERS" becomes "DEFINE tab=ORDERS", so each pair is one word when split.
        command.replace(blanksAroundEquals, QStringLiteral("="));
        // splitCommand honours double quotes, so msg="a b" stays one word; words[0] is DEFINE
        // itself and is skipped by the loop.
        const QStringList words = QProcess::splitCommand(command);
        for (int i = 1; i < words.size(); ++i) {
            const qsizetype equals = words[i].indexOf(QLatin1Char('='));
            // A word without "=", or one starting with "=", is dropped, so every stored entry has
            // a non-empty name.
            if (equals > 0)
                m_definitions << words[i];
        }
    }
}

QString TDefinedValuesParser::Value(const QString &name) const
{
    QString value;
    for (const QString &definition : m_definitions) {
        const qsizetype equals = definition.indexOf(QLatin1Char('='));
        // Every entry is compared and the loop never stops early, so a later definition of the
        // same name overwrites value.
        if (definition.left(equals).compare(name, Qt::CaseInsensitive) == 0) {
            value = definition.mid(equals + 1);
            // "name=" gives an empty value; it is made non-null so that an empty definition still
            // differs from an undefined name.
            if (value.isNull())
                value = QLatin1String("");
        }
    }
    return value;
}

QString TDefinedValuesParser::ApplyDefinitions(const QString &text) const
{
    if (m_definitions.isEmpty())
        return text;
    QString result;
    qsizetype copied = 0;
    QRegularExpressionMatchIterator matches = Reference().globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        const QString value = Value(match.captured(1));
        // An undefined reference is skipped without moving copied, so its text goes out unchanged
        // with the next chunk.
        if (value.isNull())
            continue;
        // With "tab=ORDERS", "FROM &&tab t" copies "FROM ", adds "ORDERS" and moves copied past
        // "&&tab"; the tail " t" is added after the loop.
        result += QStringView(text).mid(copied, match.capturedStart() - copied);
        result += value;
        copied = match.capturedEnd();
    }
    result += QStringView(text).mid(copied);
    return result;
}

QString TDefinedValuesParser::WithoutDefinitionLines(const QString &text)
{
    // Emptied rather than removed, so that line numbers in messages still
    // match the editor.
    QStringList kept;
    // The lines are always rejoined with "\n", so "\r\n" endings come back as "\n".
    for (const QString &line : Lines(text))
        kept << (IsDefinitionLine(line) ? QString() : line);
    return kept.join(QLatin1Char('\n'));
}
