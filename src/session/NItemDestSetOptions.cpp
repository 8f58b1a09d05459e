/*
 * Builds the many-to-many destination from a destination options object and a container, both made
 * by the current session object factory for the base type. Save, load, comparison and refresh all
 * go to the container. The one destination options object is configured again for each pair that
 * ConfigItem receives, so it holds only the current item's setup.
 */
#include "session/NItemDestSetOptions.h"

#include "session/ConvertSessionObjectFactory.h"
#include "session/DestOptions.h"
#include "session/DestSchemaOptions.h"
#include "session/DestSetContainOptions.h"

TNItemDestSetOptions::TNItemDestSetOptions(const QString &baseDestType) : TDestSetOptions(baseDestType)
{
    TConvertSessionObjectFactory &factory = TConvertSessionObjectFactory::Current();
    m_destOptions = factory.NewDestOptions(baseDestType);
    m_container = factory.NewDestSetContainOptions(baseDestType);
}

TNItemDestSetOptions::~TNItemDestSetOptions() = default;

void TNItemDestSetOptions::SaveToFile(TMyIniFile &file, const QString &section)
{
    m_container->SaveToFile(file, section);
}

void TNItemDestSetOptions::LoadFromFile(TMyIniFile &file, const QString &section)
{
    m_container->LoadFromFile(file, section);
}

bool TNItemDestSetOptions::Equals(const TDataConvertModel &other) const
{
    const auto *set = dynamic_cast<const TNItemDestSetOptions *>(&other);
    // Only the containers are compared; the current item's destination options are not part of
    // equality.
    return set && m_container->Equals(*set->m_container);
}

QString TNItemDestSetOptions::ItemDescription() const
{
    const QString name = m_container->ContainerName();
    return name.isEmpty() ? TDestSchemaOptions::DefaultTargetSchema() : name;
}

void TNItemDestSetOptions::Refresh()
{
    m_container->Refresh();
}

void TNItemDestSetOptions::ConfigItem(const TItemMapItem &pair)
{
    m_container->ConfigItem(*m_destOptions, pair);
    m_destOptions->AfterLoad();
}
