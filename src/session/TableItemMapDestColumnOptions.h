#pragma once

#include "app/NameValueList.h"
#include "db/TableInfo.h"
#include "schema/TableCreateHelper.h"
#include "session/FieldsMapStringTranslator.h"
#include "session/ItemMapDestColumnOptions.h"

#include <memory>

class TCreateDestTableCommand;
class TDestOptions;
class TNItemDestSetOptions;
class TSourceOptions;

// The target tables of a many-to-many map: the pairs ("TableMaps"), a field
// map string per source item ("FieldsMaps"), and the unattended creation of
// a missing target table when its item is configured.
class TTableItemMapDestColumnOptions : public TItemMapDestColumnOptions
{
public:
    TTableItemMapDestColumnOptions();
    ~TTableItemMapDestColumnOptions() override;

    // "TableMaps", then "FieldsMaps".
    void SaveToFile(TMyIniFile &file, const QString &section) override;
    // Both values are read and checked before anything is taken over; a
    // malformed value raises a message naming its key. A missing
    // "TableMaps" keeps the entry list as it is (the chosen source tables).
    void LoadFromFile(TMyIniFile &file, const QString &section) override;
    // The same field map strings, line by line.
    bool Equals(const TDataConvertModel &other) const override;

    // A new table: every source column goes to the field at its position,
    // and that map is stored for the item. Otherwise the stored map is
    // applied; an item without one is mapped by field names and that map
    // is stored.
    void ApplyFieldsMap(const QString &sourceItemName) override;
    // Whether the destination container lacks the table (read afresh); a
    // missing table is created at once in the container from the current
    // source item. Answers the table name to write to.
    // When tables are not created, the missing table is only planned
    // (see PlannedTable) and its name answered.
    QString ResolveDest(const QString &name) override;
    const TTableInfo *PlannedTable() const override { return m_plannedTable.get(); }
    // Creates the secondary indexes that the creation of this item's table
    // held back. Nothing for an item whose table existed: the statements
    // held belong to the table created last, which is an earlier item's.
    void RunAfterItem() override;
    QString GetDestName(int index) const override;

    // Source item name -> field map string.
    TNameValueList &FieldsMaps() { return m_fieldsMaps; }
    const TNameValueList &FieldsMaps() const { return m_fieldsMaps; }
    // The destination of the item last resolved had to be created.
    bool IsNewTable() const { return m_isNewTable; }
    bool HasPendingIndexes() const { return m_indexesPending; }
    // The table created for a source item; empty when none was.
    QString CreatedTableName(const QString &sourceItemName) const;

    // "-1"/"0" ";" source ";" destination per entry, joined by "|".
    static QString TableMapsText(const TItemMapItems &items);
    // The selected entries of a "TableMaps" value (older files: "#" for ";").
    static TItemMapItems ParseTableMaps(const QString &text);
    static QString FieldsMapsText(const TNameValueList &maps);
    static TNameValueList ParseFieldsMaps(const QString &text);

private:
    TNItemDestSetOptions &NItemDestSet() const;
    TSourceOptions &CurrentSource() const;
    TDestOptions &CurrentDest() const;
    TCreateDestTableCommand &Command();
    QString CreateTable(const QString &table, const QString &schema);
    TTableInfo PlanTable(const QString &table, const QString &schema);

    TNameValueList m_fieldsMaps;
    TNameValueList m_createdTables;
    bool m_isNewTable = false;
    bool m_indexesPending = false;
    TTableCreateHelper m_helper;
    std::unique_ptr<TCreateDestTableCommand> m_command;
    std::unique_ptr<TTableInfo> m_plannedTable;
    TFieldsMapStringTranslator m_translator;
};
