#pragma once

#include "session/DestSetOptions.h"

#include <memory>

class TDestSetContainOptions;
struct TItemMapItem;

// The destination of many-to-many sessions: a container (a target schema)
// that receives one item per source item, and the destination options of
// the item being converted.
class TNItemDestSetOptions : public TDestSetOptions
{
public:
    // The destination options and the container come from the session
    // object factory for the roles "DestOptions" and "DestSetContainOptions"
    // of the type ("Table").
    explicit TNItemDestSetOptions(const QString &baseDestType);
    ~TNItemDestSetOptions() override;

    // Save, load and comparison are the container's.
    void SaveToFile(TMyIniFile &file, const QString &section) override;
    void LoadFromFile(TMyIniFile &file, const QString &section) override;
    bool Equals(const TDataConvertModel &other) const override;
    // The container's name, or the target's default schema when it has none.
    QString ItemDescription() const override;

    TDestSetContainOptions *GetContainer() const { return m_container.get(); }
    void Refresh();
    // The container configures the destination options for the pair, then
    // their structure is built.
    void ConfigItem(const TItemMapItem &pair);

private:
    std::unique_ptr<TDestSetContainOptions> m_container;
};
