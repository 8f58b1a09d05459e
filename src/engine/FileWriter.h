#pragma once

#include "db/access/FieldType.h"
#include "engine/DataWriter.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringConverter>
#include <QStringList>

// A writer whose target is a file: it knows the file name (a template that
// may hold date and time parts), the encoding with its byte-order mark, and
// the field names and types of the rows it receives.
class TFileWriter : public TDataWriter
{
public:
    QStringList GetDestFields() const override { return FieldNames; }
    // "To File: " + the file name.
    QString GetTargetDescription() const override;
    bool WantsSourceTableStruct() const override { return true; }
    // The table name, field names and field types of the source.
    void InitBySourceTableStruct(TTableStruct *tableStruct) override;

    void SetEncoding(const QString &encoding) { Encoding = encoding; }
    const QString &GetEncoding() const { return Encoding; }
    // Keeps the template and expands its "#yyyy#", "#mm#", "#dd#", "#hh#",
    // "#mi#" and "#ss#" parts with the current local time.
    void SetFileName(const QString &fileNameTemplate);
    const QString &GetFileName() const { return FileName; }
    const QString &GetFileNameTemplate() const { return FileNameTemplate; }
    void SetFieldNames(const QStringList &fieldNames) { FieldNames = fieldNames; }
    const QString &GetTableName() const { return TableName; }
    const QHash<QString, TFieldType> &GetFieldTypes() const { return FieldTypes; }

    // The template with its date and time parts (any case, every occurrence)
    // taken from the given moment.
    static QString ExpandFileName(const QString &fileNameTemplate, const QDateTime &moment);
    // The byte-order mark written at the start of a new file of the encoding.
    static QByteArray ByteOrderMark(const QString &encoding);
    // The text encoding of everything written after the mark; "ANSI" is the
    // locale's encoding.
    static QStringConverter::Encoding TextEncoding(const QString &encoding);

protected:
    QString TableName;
    QHash<QString, TFieldType> FieldTypes;
    QString Encoding;
    QString FileNameTemplate;
    QString FileName;
    QStringList FieldNames;
    QString CurrentLine;
};
