#pragma once

#include "db/access/FieldType.h"
#include "formats/DateFormatParser.h"
#include "formats/NumberFormat.h"
#include "schema/NameList.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TDBHelper;
class TNumberFormatParser;
class TTableStruct;

// Turns a target structure into the SQL that loads rows into it: one
// parameterised INSERT, UPDATE or MERGE chosen by the load type, and a
// DELETE that empties the table. Every target field gets a parameter name
// and a value expression (the parameter, or a text-to-date conversion around
// it). For SQL script targets it writes one row's values as literals into
// the statement text.
class TSqlCreator
{
public:
    TSqlCreator();
    virtual ~TSqlCreator();
    TSqlCreator(const TSqlCreator &) = delete;
    TSqlCreator &operator=(const TSqlCreator &) = delete;

    // Not owned; the helper of its kind is created.
    void SetTableStruct(TTableStruct *tableStruct);
    TTableStruct *TableStruct() const { return m_tableStruct; }
    TDBHelper *Helper() const { return m_helper.get(); }
    TNumberFormatParser *NumberParser() const { return m_numberParser.get(); }

    // Script targets: the numeric fields among the source field types.
    void SetNumberFields(const QHash<QString, TFieldType> &fieldTypes);
    void ReadSourceSampleForToFile(const TSampleRows &rows);

    void Prepare();
    QString BuildSql();
    QString BuildDeleteSql() const;

    QString GetParamName(int index) const { return m_paramNames.At(index); }
    const TNameList &ParamNames() const { return m_paramNames; }
    const QStringList &ParamExprs() const { return m_paramExprs; }
    TFieldType GetFieldDataType(int index) const;
    bool IsDateField(const QString &name) const { return m_dateFields.Contains(name); }
    bool IsNumberField(const QString &name) const { return m_numberFields.Contains(name); }
    bool IsBlobField(const QString &name) const { return m_blobFields.Contains(name); }
    bool HasBlobFields() const { return !m_blobFields.IsEmpty(); }
    bool HasDBType(const QString &type) const;
    bool IsNullIf(const QString &field, const QString &value) const;
    static bool IsNullDateText(const QString &value);
    QString DateValueText(const QString &field, const QString &value) const;
    // Whether DateValueText answers every real standard-form date of the
    // field as it is (see IsRealStandardDate), decided by its date format.
    bool KeepsRealStandardDates(const QString &field) const;
    bool IsRealStandardDate(const QString &value) const;
    // The number text of field index; its number form is detected from the
    // first value and kept for the field.
    QString NormalizeNumberValue(int index, const QString &value, const QString &mode);
    // The number format found for the field from its first value (nfUndefined
    // before it).
    TNumberFormat NumberFormatOf(int index) const
    {
        return index >= 0 && std::size_t(index) < m_numberFormats.size() ? m_numberFormats[std::size_t(index)] : nfUndefined;
    }

    // The statement with field index's parameter replaced by value as an SQL
    // literal. Raises when a boolean or number text does not convert.
    virtual QString RenderValue(const QString &statement, int index, const QString &value);

    // "p_" + the field name made a parameter name, cut to fit, + "_0".
    static QString BaseParamName(const QString &fieldName);

private:
    TTableStruct &Struct() const;
    void BuildParamNames();
    void ClassifyFields();
    void BuildParamExprs();
    QString ParamExpr(const QString &field, const QString &param) const;
    QString DateParamExpr(const QString &field, const QString &param) const;
    QString PlainParamExpr(const QString &param, const QString &dbType) const;
    QString BuildUpdateSql() const;
    QString BuildInsertSql() const;
    QString QuotedFieldList() const;
    QString PrepareText(const QString &field, const QString &value) const;
    QString DateLiteral(int index, const QString &value, QString &target) const;
    QString BooleanLiteral(int index, const QString &value);
    QString NumberLiteral(int index, const QString &value);

    TNameList m_paramNames{Qt::CaseInsensitive};
    TNameList m_dateFields;
    TNameList m_numberFields;
    TNameList m_blobFields;
    QStringList m_paramExprs;
    std::unique_ptr<TNumberFormatParser> m_numberParser;
    std::vector<TNumberFormat> m_numberFormats;
    TNameList m_extraNumberFields;
    TTableStruct *m_tableStruct = nullptr;
    std::unique_ptr<TDBHelper> m_helper;
};
