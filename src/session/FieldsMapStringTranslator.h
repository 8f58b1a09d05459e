#pragma once

#include <QString>
#include <QStringList>

class TDestOptions;

// Converts between a field map string and the mapping of one item pair:
// the source's selected columns and the destination options' fields.
//
// A field map string has one entry per source column, in column order,
// joined by "|"; an entry is the column's selection ("-1"/"0"), the source
// column name, the destination field, the format and the field's flag
// ("-1"/"0"), joined by ";". The destination field of the selected column
// at position p of the selection is the destination options' field p.
class TFieldsMapStringTranslator
{
public:
    QString ToText(const QStringList &columnNames, const QStringList &selectedColumns, const TDestOptions &dest) const;
    // Replaces the selection and the destination fields by those of the
    // text (formats kept for date fields only). Entries beyond columnCount
    // name no column and are left out (a negative count: no limit). The text is checked completely
    // before anything changes; a malformed entry raises.
    void FromText(const QString &text, int columnCount, QStringList &selectedColumns, TDestOptions &dest) const;
    // A mapping by name: each column goes to the destination field of the
    // same name (without letter case), else of its normalized name (".",
    // ":" and "\" as "_"), else, when both sides have as many fields, to the
    // field at its position unless another column took it by name; a column
    // without a field stays unselected. The format of a mapped field is
    // "auto detect".
    QString AutoMapText(const QStringList &columnNames, const QStringList &destFields) const;

    // Raises for a malformed text: a flag that is no boolean, a selected
    // entry without a destination element.
    static void Check(const QString &text);

private:
    struct TEntry
    {
        bool Selected = false;
        QString DestField;
        QString Format;
        bool Flag = false;
    };
    static QList<TEntry> Parse(const QString &text);
};
