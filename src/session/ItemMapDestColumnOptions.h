#pragma once

#include "session/DataConvertModel.h"
#include "session/ItemMapItem.h"

class TDestSetOptions;
class TTableInfo;
class TSourceSetOptions;

// The destination side of a many-to-many map: works on the map's entry
// list, which its owner shares with it; settles the destination of each
// item before it is configured and acts after it is converted. Saves and
// loads nothing here.
class TItemMapDestColumnOptions : public TDataConvertModel
{
public:
    void SaveToFile(TMyIniFile &, const QString &) override {}
    void LoadFromFile(TMyIniFile &, const QString &) override {}
    // Any twin of the same class is equal.
    bool Equals(const TDataConvertModel &other) const override;

    // After the destination options are configured for the source item.
    virtual void ApplyFieldsMap(const QString &) {}
    // The destination name the item is finally written to.
    virtual QString ResolveDest(const QString &name) { return name; }
    // After the item's rows are written.
    virtual void RunAfterItem() {}
    // When tables are not created (a dry run): the table a run would have
    // created for the destination last resolved; null when it exists.
    virtual const TTableInfo *PlannedTable() const { return nullptr; }
    void SetCreatesTables(bool creates) { m_createsTables = creates; }
    bool CreatesTables() const { return m_createsTables; }
    // The destination of entry index.
    virtual QString GetDestName(int index) const = 0;

    // Not owned.
    void SetItems(TItemMapItems *items) { m_items = items; }
    TItemMapItems *Items() const { return m_items; }
    virtual void SetSourceSet(TSourceSetOptions *sourceSet) { m_sourceSet = sourceSet; }
    virtual void SetDestSet(TDestSetOptions *destSet) { m_destSet = destSet; }
    TSourceSetOptions *SourceSet() const { return m_sourceSet; }
    TDestSetOptions *DestSet() const { return m_destSet; }

protected:
    TItemMapItems &RequireItems() const;

private:
    TItemMapItems *m_items = nullptr;
    TSourceSetOptions *m_sourceSet = nullptr;
    TDestSetOptions *m_destSet = nullptr;
    bool m_createsTables = true;
};
