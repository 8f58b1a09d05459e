#pragma once

#include "app/NameValueList.h"

#include <QString>
#include <functional>
#include <memory>

class TDBDictionary;
class TTableCreator;
class TTableInfo;

// What the table creation commands need from the create-table dialog. The
// windowed run installs a maker of the real dialog; an unattended run has
// none, and asking for the dialog there is an error.
class TCreateTableDialog
{
public:
    using Maker = std::function<std::unique_ptr<TCreateTableDialog>()>;

    virtual ~TCreateTableDialog() = default;

    // Type list, default type and capability switches come from the creator,
    // which also builds and runs the DDL when the user confirms.
    virtual void SetTableCreator(TTableCreator *creator) = 0;
    // Schema list, selecting the dictionary's current or default schema.
    virtual void SetDictionary(TDBDictionary *dictionary) = 0;
    virtual void SelectSchema(const QString &schema) = 0;
    virtual void SetTableName(const QString &name) = 0;
    // name=type entries to start from.
    virtual void SetFieldList(const TNameValueList &fields) = 0;
    virtual void FillFromFieldList() = 0;
    virtual void LoadTableInfo(const TTableInfo &info) = 0;
    // Runs modally; answers whether a table was created.
    virtual bool ShowModal() = 0;
    virtual bool TableCreated() const = 0;
    // The name in the dialog's table name box.
    virtual QString TableName() const = 0;

    static void Install(Maker maker);
    static bool IsInstalled();
    // Raises when no dialog is installed (unattended run).
    static std::unique_ptr<TCreateTableDialog> Create();
};
