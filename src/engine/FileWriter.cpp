/*
 * Builds the file name and the encoding settings a file writer works with. SetFileName stores the
 * template and fixes the name by expanding its date and time parts at the moment of the call.
 * ByteOrderMark and TextEncoding map an encoding name to the bytes that open a new file and to the
 * encoding of the text after them. InitBySourceTableStruct copies the source's table name, field
 * names and field types for GetDestFields and the getters.
 */
#include "engine/FileWriter.h"

#include "schema/TableStruct.h"

namespace {

bool IsUtf8Name(const QString &encoding)
{
    // Matches anywhere in the name and in any case, so "UTF-8 + BOM" and "utf-8" both count.
    return encoding.contains(QLatin1String("UTF-8"), Qt::CaseInsensitive);
}

} // namespace

QString TFileWriter::GetTargetDescription() const
{
    return QStringLiteral("To File: ") + FileName;
}

void TFileWriter::InitBySourceTableStruct(TTableStruct *tableStruct)
{
    // A null struct leaves the earlier table name, field names and types in place.
    if (!tableStruct)
        return;
    TableName = tableStruct->Table;
    FieldNames = tableStruct->FieldNames.Items();
    FieldTypes = tableStruct->DataTypes;
}

void TFileWriter::SetFileName(const QString &fileNameTemplate)
{
    FileNameTemplate = fileNameTemplate;
    FileName = ExpandFileName(fileNameTemplate, QDateTime::currentDateTime());
}

QString TFileWriter::ExpandFileName(const QString &fileNameTemplate, const QDateTime &moment)
{
    // Without any '#' the template is returned as the name unchanged.
    if (!fileNameTemplate.contains(QLatin1Char('#')))
        return fileNameTemplate;
    const QDate date = moment.date();
    const QTime time = moment.time();
    const auto twoDigits = [](int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };
    QString name = fileNameTemplate;
    // Every replacement ignores case, so "#MM#" is the month as well; "#mm#" is the month and
    // "#mi#" the minute, e.g. month 3 gives "03" and minute 7 gives "07".
    name.replace(QLatin1String("#yyyy#"), QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0')), Qt::CaseInsensitive);
    name.replace(QLatin1String("#mm#"), twoDigits(date.month()), Qt::CaseInsensitive);
    name.replace(QLatin1String("#dd#"), twoDigits(date.day()), Qt::CaseInsensitive);
    name.replace(QLatin1String("#hh#"), twoDigits(time.hour()), Qt::CaseInsensitive);
    name.replace(QLatin1String("#mi#"), twoDigits(time.minute()), Qt::CaseInsensitive);
    name.replace(QLatin1String("#ss#"), twoDigits(time.second()), Qt::CaseInsensitive);
    return name;
}

QByteArray TFileWriter::ByteOrderMark(const QString &encoding)
{
    // Names are compared exactly and with case; any other name, plain "UTF-8" and "ANSI" among
    // them, gets an empty mark and nothing is written before the text.
    if (encoding == QLatin1String("UTF-8 + BOM"))
        return QByteArray("\xEF\xBB\xBF", 3);
    if (encoding == QLatin1String("Unicode"))
        return QByteArray("\xFF\xFE", 2);
    if (encoding == QLatin1String("Unicode Big Endian"))
        return QByteArray("\xFE\xFF", 2);
    return QByteArray();
}

QStringConverter::Encoding TFileWriter::TextEncoding(const QString &encoding)
{
    if (encoding == QLatin1String("ANSI"))
        return QStringConverter::System;
    if (encoding == QLatin1String("Unicode Big Endian"))
        return QStringConverter::Utf16BE;
    // "utf-8" typed in lower case means UTF-8 too, not UTF-16.
    if (IsUtf8Name(encoding))
        return QStringConverter::Utf8;
    // Any other name, "Unicode" included, is little-endian UTF-16.
    return QStringConverter::Utf16LE;
}
