#pragma once

#include "app/NameValueList.h"

#include <QString>
#include <QStringList>
#include <memory>

class TCreateTableDialog;
class TDBDictionary;
class TTableCreateHelper;
class TTableCreator;
class TTableInfo;

// Runs the create-table dialog for a proposed table: either a full table
// description, or a name=type field list with a proposed name.
class TCreateTableCommand
{
public:
    // Creates the dialog; raises in a run without windows.
    TCreateTableCommand();
    ~TCreateTableCommand();
    TCreateTableCommand(const TCreateTableCommand &) = delete;
    TCreateTableCommand &operator=(const TCreateTableCommand &) = delete;

    // Not owned.
    void SetDictionary(TDBDictionary *dictionary) { m_dictionary = dictionary; }
    void SetHelper(TTableCreateHelper *helper) { m_helper = helper; }
    void SetCreator(TTableCreator *creator);

    // Answers whether the user created the table.
    bool ShowForTableInfo(const TTableInfo &info);
    bool ShowForFields();
    QString GetTableName() const;

    const TNameValueList &Fields() const { return m_fields; }

    // name=default type per plain name: an empty name becomes "Field_" + its
    // position, a repeated one gets "_2", "_3", ...
    static TNameValueList FieldsFromNames(const QStringList &names, const QString &defaultType);

private:
    TNameValueList m_fields;
    TTableCreateHelper *m_helper = nullptr;
    TTableCreator *m_creator = nullptr;
    std::unique_ptr<TCreateTableDialog> m_dialog;
    TDBDictionary *m_dictionary = nullptr;
};
