/*
 * Holds the source options of a one-item session, a single table or query. File I/O, comparison
 * and the item name and description are passed on to those options. Item selection accepts only
 * index 0.
 */
#include "session/1ItemSourceSetOptions.h"

#include "app/AppException.h"
#include "session/ConvertSessionObjectFactory.h"
#include "session/SourceOptions.h"

T1ItemSourceSetOptions::T1ItemSourceSetOptions(const QString &sourceType) : TSourceSetOptions(sourceType)
{
    // The current session object factory picks the concrete source options class for the type.
    m_sourceOptions = TConvertSessionObjectFactory::Current().NewSourceOptions(sourceType);
}

T1ItemSourceSetOptions::~T1ItemSourceSetOptions() = default;

void T1ItemSourceSetOptions::SaveToFile(TMyIniFile &file, const QString &section)
{
    m_sourceOptions->SaveToFile(file, section);
}

void T1ItemSourceSetOptions::LoadFromFile(TMyIniFile &file, const QString &section)
{
    m_sourceOptions->LoadFromFile(file, section);
    // The structure is read right after the keys, so loading needs a working source. Any error
    // raised while reading leaves the keys already loaded.
    m_sourceOptions->ReadStructure();
}

bool T1ItemSourceSetOptions::Equals(const TDataConvertModel &other) const
{
    // The other model must also be a one-item source set, and the two compare equal when their
    // source options do.
    const auto *set = dynamic_cast<const T1ItemSourceSetOptions *>(&other);
    return set && m_sourceOptions->Equals(*set->m_sourceOptions);
}

QString T1ItemSourceSetOptions::ItemDescription() const
{
    return m_sourceOptions->GetItemDescription();
}

void T1ItemSourceSetOptions::SelectItem(int index)
{
    // Index 0 needs no work, because the one item is always the selected item.
    if (index != 0)
        throw AppException(
            QStringLiteral("T1ItemSourceSetOptions.SelectItem, item index %1 is outside the one item.").arg(index));
}

QStringList T1ItemSourceSetOptions::ItemNames() const
{
    // The list always has exactly one name, matching ItemCount.
    return {m_sourceOptions->GetItemName()};
}
