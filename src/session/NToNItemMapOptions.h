#pragma once

#include "session/ItemMapItem.h"
#include "session/ItemMapOptions.h"

#include <memory>

class TConvertTypeOptions;
class TItemMapDestColumnOptions;
class TItemMapSourceColumnOptions;

// The item map of many tables into as many tables: a list of pairs, of
// which the selected ones are the session's items, with a source column
// group and a destination column group working on that list.
class TNToNItemMapOptions : public TItemMapOptions
{
public:
    // The column groups come from the session object factory for the kind's
    // source type and destination type.
    explicit TNToNItemMapOptions(const TConvertTypeOptions &kind);
    ~TNToNItemMapOptions() override;

    // The source column group (nothing), then the destination column group.
    void SaveToFile(TMyIniFile &file, const QString &section) override;
    // The same order; when either fails, the pairs stay as they were.
    void LoadFromFile(TMyIniFile &file, const QString &section) override;
    // The same pairs in the same order, and equal destination column groups.
    bool Equals(const TDataConvertModel &other) const override;

    void SetSourceSet(TSourceSetOptions *sourceSet) override;
    void SetDestSet(TDestSetOptions *destSet) override;
    // The number of selected pairs.
    int ItemCount() const override;
    // Points the source set and the destination set at the pair of
    // selected item index; a missing destination table is created.
    void SelectItem(int index) override;
    void AfterItem(int index) override;
    void SetCreatesTables(bool creates) override;

    // The position in the list of selected item index; raises
    // "TNToNItemMapOptions.GetOriginIndex(" + index + ")" when there is none.
    int GetOriginIndex(int index) const;

    TItemMapItems &Items() { return m_items; }
    const TItemMapItems &Items() const { return m_items; }
    TItemMapSourceColumnOptions *SourceColumnOptions() const { return m_sourceColumns.get(); }
    TItemMapDestColumnOptions *DestColumnOptions() const { return m_destColumns.get(); }

    // The pair of the item last selected, with its final destination name.
    const QString &CurrentSourceName() const { return m_currentSource; }
    const QString &CurrentDestName() const { return m_currentDest; }

private:
    // The position of the source item among the source set's chosen items.
    int SourceItemIndex(const QString &sourceName) const;

    TItemMapItems m_items;
    std::unique_ptr<TItemMapSourceColumnOptions> m_sourceColumns;
    std::unique_ptr<TItemMapDestColumnOptions> m_destColumns;
    bool m_createsTables = true;
    QString m_currentSource;
    QString m_currentDest;
};
