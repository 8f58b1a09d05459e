#pragma once

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

// The texts of a log file's lines without their time stamps. A line that
// lacks the "[yyyy-MM-dd hh:mm:ss:zzz] " stamp is returned whole, marked, so
// that the comparison fails on it.
inline QStringList LogFileTexts(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("<cannot open %1>").arg(fileName)};
    QString content = QString::fromLocal8Bit(file.readAll());
    static const QRegularExpression stamp(QStringLiteral("^\\[\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d:\\d{3}\\] (.*)$"));
    QStringList texts;
    if (content.isEmpty())
        return texts;
    if (!content.endsWith(QStringLiteral("\r\n")))
        texts.append(QStringLiteral("<no CR LF at the end>"));
    else
        content.chop(2);
    for (const QString &line : content.split(QStringLiteral("\r\n"))) {
        const QRegularExpressionMatch match = stamp.match(line);
        texts.append(match.hasMatch() ? match.captured(1) : QStringLiteral("<unstamped> ") + line);
    }
    return texts;
}
