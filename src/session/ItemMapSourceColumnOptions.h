#pragma once

#include "session/DataConvertModel.h"
#include "session/ItemMapItem.h"

#include <QStringList>

class TSourceSetOptions;

// The source side of a many-to-many map: works on the map's entry list,
// which its owner shares with it. Saves and loads nothing here.
class TItemMapSourceColumnOptions : public TDataConvertModel
{
public:
    void SaveToFile(TMyIniFile &, const QString &) override {}
    void LoadFromFile(TMyIniFile &, const QString &) override {}
    // Any twin of the same class is equal.
    bool Equals(const TDataConvertModel &other) const override;

    // Not owned.
    void SetItems(TItemMapItems *items) { m_items = items; }
    TItemMapItems *Items() const { return m_items; }
    virtual void SetSourceSet(TSourceSetOptions *sourceSet) { m_sourceSet = sourceSet; }
    TSourceSetOptions *SourceSet() const { return m_sourceSet; }

    // Each name becomes a selected entry with an empty destination.
    void ReplaceItems(const QStringList &names);
    // The source names of every entry, in order.
    QStringList SourceNames() const;

protected:
    TItemMapItems &RequireItems() const;

private:
    TItemMapItems *m_items = nullptr;
    TSourceSetOptions *m_sourceSet = nullptr;
};
