/*
 * Stores the SQL text of a query source under one ini key. On save each line break becomes a
 * marker, and on load each marker becomes CR LF. Equals compares the texts after trimming and
 * after turning every line-break form into LF.
 */
#include "session/SourceQueryOptions.h"

#include "app/MyIniFile.h"

#include <QRegularExpression>

namespace {

const QString SqlKey = QStringLiteral("Sql");
const QString LineBreakMark = QStringLiteral("{<br>}");

const QRegularExpression &LineBreak()
{
    // "\r\n" is tried first, so a CR LF pair is one match: "a\r\nb" becomes "a{<br>}b", not
    // "a{<br>}{<br>}b".
    static const QRegularExpression pattern(QStringLiteral("\r\n|\r|\n"));
    return pattern;
}

QString Normalized(const QString &sql)
{
    QString text = sql.trimmed();
    text.replace(LineBreak(), QStringLiteral("\n"));
    return text;
}

} // namespace

QString TSourceQueryOptions::EncodeLineBreaks(const QString &sql)
{
    QString value = sql;
    // A lone LF or CR would end the ini line as surely as CR LF.
    value.replace(LineBreak(), LineBreakMark);
    return value;
}

QString TSourceQueryOptions::DecodeLineBreaks(const QString &value)
{
    QString sql = value;
    sql.replace(LineBreakMark, QStringLiteral("\r\n"));
    return sql;
}

void TSourceQueryOptions::SaveToFile(TMyIniFile &file, const QString &section)
{
    file.WriteString(section, SqlKey, EncodeLineBreaks(Sql));
}

void TSourceQueryOptions::LoadFromFile(TMyIniFile &file, const QString &section)
{
    ReadKeys(file, section)();
}

std::function<void()> TSourceQueryOptions::ReadKeys(const TMyIniFile &file, const QString &section)
{
    const QString sql = DecodeLineBreaks(file.ReadString(section, SqlKey, QString()));
    // The decoded text is captured by value, so reading the file and changing Sql are separate
    // steps; LoadFromFile runs both at once.
    return [this, sql] { Sql = sql; };
}

bool TSourceQueryOptions::Equals(const TDataConvertModel &other) const
{
    const auto *query = dynamic_cast<const TSourceQueryOptions *>(&other);
    // A model of another type fails the cast and compares unequal. "x\r\n" and "x" are equal
    // because trimming removes the trailing break.
    return query && Normalized(query->Sql) == Normalized(Sql);
}
