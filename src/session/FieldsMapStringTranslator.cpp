/*
 * Reads and writes field map strings: Parse splits and validates entries, FromText turns them into
 * a column selection and destination fields, ToText does the reverse from the current mapping, and
 * AutoMapText builds a new string by matching names. The selection holds column indices as text
 * and a selected column's destination field is found by its position there, so both directions
 * depend on the selection's order.
 */
#include "session/FieldsMapStringTranslator.h"

#include "app/AppException.h"
#include "schema/TableStruct.h"
#include "session/DestOptions.h"
#include "session/SessionKeys.h"

namespace {

const QLatin1Char EntrySeparator('|');
const QLatin1Char ElementSeparator(';');

QString BoolText(bool value)
{
    return value ? QStringLiteral("-1") : QStringLiteral("0");
}

QString NormalizeFieldName(QString name)
{
    name.replace(QLatin1Char('.'), QLatin1Char('_'));
    name.replace(QLatin1Char(':'), QLatin1Char('_'));
    name.replace(QLatin1Char('\\'), QLatin1Char('_'));
    return name;
}

int IndexOfName(const QStringList &names, const QString &name)
{
    for (int i = 0; i < names.size(); ++i) {
        if (names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool ReadFlag(const QStringList &elements, int element, int entry)
{
    // Rethrows with 1-based entry and element numbers and the whole entry, e.g. "Field map entry
    // 2, element 5: ...".
    try {
        return SessionKeys::BoolFromText(elements.at(element));
    } catch (const AppException &error) {
        throw AppException::withContext(
            QStringLiteral("Field map entry %1, element %2: \"%3\"").arg(entry + 1).arg(element + 1).arg(elements.join(ElementSeparator)),
            error.message());
    }
}

} // namespace

QList<TFieldsMapStringTranslator::TEntry> TFieldsMapStringTranslator::Parse(const QString &text)
{
    QList<TEntry> entries;
    // An empty text gives no entries, so FromText clears the selection and the destination fields.
    if (text.isEmpty())
        return entries;
    const QStringList parts = text.split(EntrySeparator);
    for (int i = 0; i < parts.size(); ++i) {
        const QStringList elements = parts.at(i).split(ElementSeparator);
        TEntry entry;
        entry.Selected = ReadFlag(elements, 0, i);
        if (entry.Selected) {
            // An unselected entry needs only its flag element; the rest is not read.
            if (elements.size() < 3)
                throw AppException(QStringLiteral("Field map entry %1 has no destination field: \"%2\"")
                                       .arg(i + 1)
                                       .arg(parts.at(i)));
            entry.DestField = elements.at(2);
            // A missing format reads as empty and a missing fifth element as unflagged.
            entry.Format = elements.value(3);
            entry.Flag = elements.size() > 4 && ReadFlag(elements, 4, i);
        }
        entries << entry;
    }
    return entries;
}

void TFieldsMapStringTranslator::Check(const QString &text)
{
    Parse(text);
}

QString TFieldsMapStringTranslator::ToText(const QStringList &columnNames, const QStringList &selectedColumns,
                                           const TDestOptions &dest) const
{
    QStringList entries;
    for (int i = 0; i < columnNames.size(); ++i) {
        // Column 2 is found as "2"; its position p picks destination field p, and a position past
        // the destination's fields leaves the column unselected.
        const qsizetype position = selectedColumns.indexOf(QString::number(i));
        const bool selected = position >= 0 && position < dest.FieldCount();
        const TDestItemInfo info = selected ? dest.FieldInfo(static_cast<int>(position)) : TDestItemInfo();
        entries << QStringList{BoolText(selected), columnNames.at(i), info.Name, info.Format, BoolText(info.Flag)}.join(
            ElementSeparator);
    }
    return entries.join(EntrySeparator);
}

void TFieldsMapStringTranslator::FromText(const QString &text, int columnCount, QStringList &selectedColumns,
                                          TDestOptions &dest) const
{
    const QList<TEntry> entries = Parse(text);
    QStringList selection;
    QList<TDestItemInfo> fields;
    // E.g. six entries with columnCount 4 read entries 0 to 3; -1 reads all six.
    const int count = columnCount < 0 ? static_cast<int>(entries.size()) : qMin(columnCount, static_cast<int>(entries.size()));
    for (int i = 0; i < count; ++i) {
        const TEntry &entry = entries.at(i);
        if (!entry.Selected)
            continue;
        selection << QString::number(i);
        // The string carries no NULLIF text, so ReplaceFields drops any the fields had.
        fields << TDestItemInfo{entry.DestField, entry.Format, QString(), entry.Flag};
    }
    // Fields are replaced before the selection, so an unknown field raises with both unchanged.
    dest.ReplaceFields(fields);
    selectedColumns = selection;
}

QString TFieldsMapStringTranslator::AutoMapText(const QStringList &columnNames, const QStringList &destFields) const
{
    const int count = static_cast<int>(columnNames.size());
    QList<int> chosen(count, -1);
    for (int i = 0; i < count; ++i) {
        const QString name = columnNames.at(i).trimmed();
        chosen[i] = IndexOfName(destFields, name);
        if (chosen[i] < 0)
            chosen[i] = IndexOfName(destFields, NormalizeFieldName(name));
    }
    // By position only where no column took that field by name: one field
    // written from two columns would fail every row.
    if (destFields.size() == columnNames.size()) {
        for (int i = 0; i < count; ++i) {
            // E.g. columns "A","x" and fields "x","y": column 1 takes field 0 by name, so column 0
            // cannot take it by position and stays unselected.
            if (chosen[i] < 0 && !chosen.contains(i))
                chosen[i] = i;
        }
    }
    QStringList entries;
    for (int i = 0; i < count; ++i) {
        const bool selected = chosen[i] >= 0;
        entries << QStringList{BoolText(selected), columnNames.at(i), selected ? destFields.at(chosen[i]) : QString(),
                               selected ? TTableStruct::AutoDetect() : QString(), BoolText(false)}
                       .join(ElementSeparator);
    }
    return entries.join(EntrySeparator);
}
