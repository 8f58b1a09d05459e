#pragma once

#include "db/access/FieldType.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

class TDbLargeValue;
class TDbParam;
class TSqlCreator;

// The rules of the database writer that turn one source text into the
// typed parameter of a target field: NULL texts and NULLIF values, large
// objects, integers, other numbers, booleans, dates and texts.
class TWriterValueBinder
{
public:
    // creator: not owned; fields and types by target field index.
    void Setup(TSqlCreator *creator, const QStringList &fields, const std::vector<TFieldType> &types,
               const QString &providerName, bool useUnicode);

    // dateLog: when given, a date field appends field + "=>" + the quoted
    // text + four blanks to it.
    void Bind(int index, TDbParam &param, const QString &text, QString *dateLog);
    // Binds a value kept in a file as a stream where Bind would bind its
    // text unchanged: a text into a text large object, bytes into a blob.
    // False, with the parameter untouched, where the text must go through
    // Bind.
    bool BindStream(int index, TDbParam &param, const TDbLargeValue &value);

private:
    void BindLargeObject(TDbParam &param, TFieldType type, const QString &text);
    void BindInteger(int index, TDbParam &param, TFieldType type, const QString &text);
    void BindOtherNumber(int index, TDbParam &param, TFieldType type, const QString &text);
    void BindNumber(TDbParam &param, TFieldType type, const QString &number);
    void BindBoolean(TDbParam &param, const QString &text);
    void BindDate(int index, TDbParam &param, TFieldType type, const QString &text, QString *dateLog);
    void BindText(TDbParam &param, const QString &text);
    QString NumberText(int index, const QString &text);
    bool MayBeNullIf(const QString &field, qint64 length) const;

    static constexpr qsizetype MaxRememberedDates = 4096;

    TSqlCreator *m_creator = nullptr;
    QStringList m_fields;
    std::vector<TFieldType> m_types;
    QString m_providerName;
    bool m_useUnicode = false;
    // Per date field: source text -> parsed text, while the texts repeat
    // often enough to pay for remembering them.
    struct TDateMemo
    {
        QHash<QString, QString> Values;
        qsizetype Hits = 0;
        bool Off = false;
    };
    std::vector<TDateMemo> m_dateMemo;
    // Per field: a date field whose real standard-form dates are bound as
    // they are, without parsing.
    std::vector<bool> m_keepsStandardDates;
};
