#pragma once

#include "wizard/DataConvertView.h"

class TDBDictionary;
class TSourceOptions;
class TTableDestUIPackage;

// The target schema and table, the load type and the update key. Lists come
// from the target side's dictionary; without a connected target they stay
// empty.
class TDestTableView : public TDataConvertView
{
public:
    explicit TDestTableView(TTableDestUIPackage &package);

    void SetSourceOptions(TSourceOptions *source) { m_source = source; }

    QString GetSchema() const;
    void SelectSchema(const QString &name);
    void FillTables();
    QString GetTable() const;
    void SelectTable(const QString &name);
    // Selects the table of that name, in any letter case, and reports a
    // change when there is one.
    void ProposeTable(const QString &name);
    QString GetLoadType() const;
    void SelectLoadType(const QString &loadType);
    QString GetUpdateKey() const;
    void SelectUpdateKey(const QString &key);

    bool Validate() override;

private:
    void HookEvents();
    void FillSchemas();
    void FillUpdateKeys();
    void ShowUpdateKey();
    void NewTable();
    void RefreshTables();
    // "select * from " or "select count(1) from " and the table's
    // schema-qualified, quoted name.
    using TTableStatement = QString (TDBDictionary::*)(const QString &schema, const QString &table) const;
    // With a table chosen: the statement on it, run in a target SQL window
    // of the main window.
    void ShowTableQuery(TTableStatement statement);
    // The show buttons work in the desktop (which opens SQL windows) and
    // with a table chosen.
    void UpdateShowButtons();

    TTableDestUIPackage &m_package;
    TDBDictionary *m_dictionary;
    TSourceOptions *m_source = nullptr;
};
