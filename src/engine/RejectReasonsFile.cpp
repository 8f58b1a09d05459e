#include "engine/RejectReasonsFile.h"

#include "app/Log.h"
#include "app/Logger.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

QString Quoted(QString text)
{
    const auto special = [](QChar c) { return c == QLatin1Char('"') || c == QLatin1Char('\r') || c == QLatin1Char('\n'); };
    // Most cells hold nothing to change.
    if (std::any_of(text.cbegin(), text.cend(), special)) {
        text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
        text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    }
    return QLatin1Char('"') + text + QLatin1Char('"');
}

bool IsAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Lines of a description that only repeat the row or the statement: they
// start (in any case) with "Col: " and a digit, "Set value to field ",
// "insert into ", "update ", "merge ", "delete from ", "where ", or blanks
// and "values (". Told without a pattern: this runs for every line of
// every rejected row.
bool IsContextLine(QStringView line)
{
    static constexpr QLatin1StringView Starts[] = {QLatin1StringView("Set value to field "), QLatin1StringView("insert into "),
                                                   QLatin1StringView("update "),             QLatin1StringView("merge "),
                                                   QLatin1StringView("delete from "),        QLatin1StringView("where ")};
    for (const QLatin1StringView start : Starts) {
        if (line.startsWith(start, Qt::CaseInsensitive))
            return true;
    }
    if (line.startsWith(QLatin1StringView("Col: "), Qt::CaseInsensitive))
        return line.size() > 5 && IsAsciiDigit(line.at(5));
    qsizetype blanks = 0;
    while (blanks < line.size() && QStringView(u" \t\n\v\f\r").contains(line.at(blanks)))
        ++blanks;
    return blanks > 0 && line.sliced(blanks).startsWith(QLatin1StringView("values ("), Qt::CaseInsensitive);
}

// The name in the first line that starts "Column NAME: " (the name runs to
// the first colon, which a blank follows), as the dry run and the writers
// put it; empty when no line does.
QString ColumnAtLineStart(const QString &description)
{
    static constexpr QLatin1StringView Start("Column ");
    for (qsizetype line = 0; line >= 0 && line < description.size();) {
        if (QStringView(description).sliced(line).startsWith(Start)) {
            const qsizetype name = line + Start.size();
            const qsizetype colon = description.indexOf(QLatin1Char(':'), name);
            if (colon > name && colon + 1 < description.size() && description.at(colon + 1) == QLatin1Char(' '))
                return description.mid(name, colon - name);
        }
        const qsizetype end = description.indexOf(QLatin1Char('\n'), line);
        line = end < 0 ? -1 : end + 1;
    }
    return QString();
}

// The column a description names. Each pattern is tried only where its
// fixed text occurs: most descriptions hold the row's values, and they are
// long.
QString FindColumn(const QString &description)
{
    if (QString column = ColumnAtLineStart(description); !column.isEmpty())
        return column;
    struct TColumnPattern
    {
        QLatin1StringView Literal;
        Qt::CaseSensitivity Case;
        QRegularExpression Pattern;
    };
    static const TColumnPattern patterns[] = {
        {QLatin1StringView("Col: "), Qt::CaseSensitive, QRegularExpression(QStringLiteral(R"(Col: \d+ \[([^\]]+)\])"))},
        {QLatin1StringView("column \""), Qt::CaseInsensitive,
         QRegularExpression(QStringLiteral(R"(column \"([^\"]+)\")"), QRegularExpression::CaseInsensitiveOption)},
        {QLatin1StringView("constraint failed: "), Qt::CaseSensitive,
         QRegularExpression(QStringLiteral(R"(constraint failed: \w+\.(\w+))"))},
    };
    for (const TColumnPattern &pattern : patterns) {
        if (!description.contains(pattern.Literal, pattern.Case))
            continue;
        const QRegularExpressionMatch match = pattern.Pattern.match(description);
        if (match.hasMatch())
            return match.captured(1);
    }
    return QString();
}

// The lines of a text ended by "\n" or "\r\n", empty ones left out. No
// pattern: this runs for every rejected row.
QList<QStringView> NonEmptyLines(const QString &text)
{
    QList<QStringView> lines;
    for (QStringView line : QStringView(text).split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (!line.isEmpty())
            lines << line;
    }
    return lines;
}

} // namespace

QString TRejectReasonsFile::FileNameFor(const QString &badFileName)
{
    const qsizetype dot = badFileName.lastIndexOf(QLatin1Char('.'));
    const qsizetype slash = badFileName.lastIndexOf(QLatin1Char('/'));
    const QString stem = dot > slash ? badFileName.left(dot) : badFileName;
    return stem + QStringLiteral(".reasons.csv");
}

TRejectReasonsFile::TReason TRejectReasonsFile::ParseDescription(const QString &description, const QStringList &)
{
    TReason reason;
    static const QRegularExpression rowPattern(QStringLiteral(R"(\bRow (\d+))"));
    // As DbException::messageWithCode and the dry run's reasons write it.
    static const QRegularExpression codePattern(QStringLiteral(R"(\s*\(SQLSTATE ([0-9A-Z]{5})(?:, native code (-?\d+))?\))"));
    const QList<QStringView> lines = NonEmptyLines(description);
    if (!lines.isEmpty() && lines.first().contains(QLatin1StringView("Row ")))
        reason.SourceRow = rowPattern.match(lines.first().toString()).captured(1);
    reason.Column = FindColumn(description);
    QStringList texts;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringView line = lines.at(i).trimmed();
        if (!line.isEmpty() && !IsContextLine(lines.at(i)))
            texts << line.toString();
    }
    reason.Text = texts.join(QLatin1Char(' '));
    // The first code is the database's answer to the row; the text keeps
    // the messages without the codes.
    if (reason.Text.contains(QLatin1StringView("(SQLSTATE "))) {
        const QRegularExpressionMatch code = codePattern.match(reason.Text);
        if (code.hasMatch())
            reason.Code = code.captured(2).isEmpty() ? code.captured(1)
                                                     : QStringLiteral("%1 (%2)").arg(code.captured(1), code.captured(2));
        reason.Text.remove(codePattern);
    }
    if (reason.Text.startsWith(QStringLiteral("Column ") + reason.Column + QStringLiteral(": ")))
        reason.Text = reason.Text.mid(reason.Column.size() + 9);
    return reason;
}

void TRejectReasonsFile::Open(const QString &badFileName, const QStringList &columnNames, const QList<int> &keyColumns)
{
    Close(false);
    m_fileName = FileNameFor(badFileName);
    m_columnNames = columnNames;
    m_keyColumns = keyColumns;
    m_rows = 0;
    m_pending = false;
    if (QFile::exists(m_fileName)) {
        QFile::remove(m_fileName + QStringLiteral(".bak"));
        QFile::rename(m_fileName, m_fileName + QStringLiteral(".bak"));
    }
    m_file.setFileName(m_fileName);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        TLog::GetLogger()->Error(QStringLiteral("Create reasons file error: ") + m_file.errorString());
        return;
    }
    m_file.write("\xEF\xBB\xBF");
    WriteLine({QStringLiteral("BadFileRow"), QStringLiteral("SourceRow"), QStringLiteral("Key"), QStringLiteral("Column"),
               QStringLiteral("Reason"), QStringLiteral("Code")});
}

void TRejectReasonsFile::AddRow(const QStringList &values)
{
    ++m_rows;
    m_pendingValues = values;
    m_pending = true;
}

void TRejectReasonsFile::TakeReason(const QString &description)
{
    if (!m_pending)
        return;
    m_pending = false;
    const TReason reason = ParseDescription(description, m_columnNames);
    QStringList key;
    for (int column : std::as_const(m_keyColumns))
        key << m_columnNames.value(column) + QLatin1Char('=') + m_pendingValues.value(column);
    WriteLine({QString::number(m_rows), reason.SourceRow, key.join(QStringLiteral(", ")), reason.Column, reason.Text,
               reason.Code});
}

void TRejectReasonsFile::WriteLine(const QStringList &cells)
{
    if (!m_file.isOpen())
        return;
    QStringList quoted;
    for (const QString &cell : cells)
        quoted << Quoted(cell);
    if (m_file.write((quoted.join(QLatin1Char(',')) + QStringLiteral("\r\n")).toUtf8()) < 0 || !m_file.flush())
        TLog::GetLogger()->Error(QStringLiteral("Write reasons file error: ") + m_file.errorString());
}

void TRejectReasonsFile::Close(bool removeFile)
{
    m_pending = false;
    const bool wasOpen = m_file.isOpen();
    if (wasOpen)
        m_file.close();
    if (removeFile && wasOpen)
        QFile::remove(m_fileName);
}
