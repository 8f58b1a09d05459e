#include "engine/RejectReasonsFile.h"

#include "app/Log.h"
#include "app/Logger.h"

#include <QRegularExpression>

namespace {

QString Quoted(QString text)
{
    text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Lines of a description that only repeat the row or the statement.
bool IsContextLine(const QString &line)
{
    static const QRegularExpression context(
        QStringLiteral(R"(^(Col: \d|Set value to field |insert into |update |merge |delete from |\s+values \(|where ))"),
        QRegularExpression::CaseInsensitiveOption);
    return context.match(line).hasMatch();
}

QString FindColumn(const QString &description, const QStringList &columnNames)
{
    static const QRegularExpression patterns[] = {
        QRegularExpression(QStringLiteral(R"(^Column ([^:]+): )"), QRegularExpression::MultilineOption),
        QRegularExpression(QStringLiteral(R"(Col: \d+ \[([^\]]+)\])")),
        QRegularExpression(QStringLiteral(R"(column \"([^\"]+)\")"), QRegularExpression::CaseInsensitiveOption),
        QRegularExpression(QStringLiteral(R"(constraint failed: \w+\.(\w+))")),
    };
    for (const QRegularExpression &pattern : patterns) {
        const QRegularExpressionMatch match = pattern.match(description);
        if (match.hasMatch())
            return match.captured(1);
    }
    Q_UNUSED(columnNames);
    return QString();
}

// The lines of a text ended by "\n" or "\r\n", empty ones left out. No
// pattern: this runs for every rejected row.
QStringList NonEmptyLines(const QString &text)
{
    QStringList lines;
    for (QStringView line : QStringView(text).split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (!line.isEmpty())
            lines << line.toString();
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

TRejectReasonsFile::TReason TRejectReasonsFile::ParseDescription(const QString &description, const QStringList &columnNames)
{
    TReason reason;
    static const QRegularExpression rowPattern(QStringLiteral(R"(\bRow (\d+))"));
    // As DbException::messageWithCode and the dry run's reasons write it.
    static const QRegularExpression codePattern(QStringLiteral(R"(\s*\(SQLSTATE ([0-9A-Z]{5})(?:, native code (-?\d+))?\))"));
    const QStringList lines = NonEmptyLines(description);
    reason.SourceRow = rowPattern.match(lines.value(0)).captured(1);
    reason.Column = FindColumn(description, columnNames);
    QStringList texts;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        if (!line.isEmpty() && !IsContextLine(lines.at(i)))
            texts << line;
    }
    reason.Text = texts.join(QLatin1Char(' '));
    // The first code is the database's answer to the row; the text keeps
    // the messages without the codes.
    const QRegularExpressionMatch code = codePattern.match(reason.Text);
    if (code.hasMatch())
        reason.Code = code.captured(2).isEmpty() ? code.captured(1)
                                                 : QStringLiteral("%1 (%2)").arg(code.captured(1), code.captured(2));
    reason.Text.remove(codePattern);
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
