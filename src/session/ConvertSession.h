#pragma once

#include "engine/ConvertItem.h"
#include "engine/ExecutableSession.h"
#include "session/TaskSession.h"

#include <vector>

class TConvertMiscOptions;
class TConvertRowsSelectOptions;
class TConvertSessionObjectFactory;
class TConvertTypeOptions;
class TDataConvertModel;
class TDestSetOptions;
class TItemMapOptions;
class TMyIniFile;
class TSourceSetOptions;

// A conversion session: six option groups in a fixed order (kind, source
// set, destination set, item map, row selection, miscellaneous) and the run
// context of the item being converted.
class TConvertSession : public TTaskSession, public IExecutableSession
{
public:
    // Takes the kind group; the other groups come from the factory.
    TConvertSession(std::unique_ptr<TConvertTypeOptions> kind, TConvertSessionObjectFactory &factory);
    ~TConvertSession() override;

    void SaveToFile(const QString &fileName) override;
    // A file that cannot be loaded raises a message naming it; the session
    // keeps the groups as far as they were read and its previous file name.
    void LoadFromFile(const QString &fileName) override;
    bool Equals(const TTaskSession &other) const override;
    void SaveGroups(const QString &fileName) override;
    bool IsBlank() const override;
    std::unique_ptr<TTaskSession> NewSameKind() const override;
    QString Describe() const override;

    int GetItemCount() override;
    void ConfigOne(int index) override;
    bool NeedsDataTransfer() override;
    void AfterConvertOne(int index) override;
    QString GetSourceItemName() override;
    QString GetDestItemName() override;
    QString GetSourceType() const override;
    QString GetDefaultExt() const override { return DefaultExt(); }
    TConvertItem *GetConvertItem() override { return &m_convertItem; }

    TConvertTypeOptions &ConvertTypeOptions() const { return *m_kind; }
    TSourceSetOptions &SourceSetOptions() const { return *m_sourceSet; }
    TDestSetOptions &DestSetOptions() const { return *m_destSet; }
    TItemMapOptions &ItemMapOptions() const { return *m_itemMap; }
    TConvertRowsSelectOptions &RowsSelectOptions() const { return *m_rowsSelect; }
    TConvertMiscOptions &MiscOptions() const { return *m_misc; }
    // The six groups in their order.
    const std::vector<TDataConvertModel *> &Groups() const { return m_groups; }

private:
    void LoadGroups(const QString &fileName);
    QString EffectiveSection();

    TConvertSessionObjectFactory &m_factory;
    std::unique_ptr<TConvertTypeOptions> m_kind;
    std::unique_ptr<TSourceSetOptions> m_sourceSet;
    std::unique_ptr<TDestSetOptions> m_destSet;
    std::unique_ptr<TItemMapOptions> m_itemMap;
    std::unique_ptr<TConvertRowsSelectOptions> m_rowsSelect;
    std::unique_ptr<TConvertMiscOptions> m_misc;
    std::vector<TDataConvertModel *> m_groups;
    TConvertItem m_convertItem;
};
