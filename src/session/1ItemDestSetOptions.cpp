/*
 * Holds the destination options of a one-item session. Saving, loading, comparing and describing
 * are all passed on to those options, which the session object factory creates in the constructor
 * for the destination type.
 */
#include "session/1ItemDestSetOptions.h"

#include "session/ConvertSessionObjectFactory.h"
#include "session/DestOptions.h"

T1ItemDestSetOptions::T1ItemDestSetOptions(const QString &destType) : TDestSetOptions(destType)
{
    // The factory chosen as current at construction time decides the concrete options class.
    m_destOptions = TConvertSessionObjectFactory::Current().NewDestOptions(destType);
}

T1ItemDestSetOptions::~T1ItemDestSetOptions() = default;

void T1ItemDestSetOptions::SaveToFile(TMyIniFile &file, const QString &section)
{
    m_destOptions->SaveToFile(file, section);
}

void T1ItemDestSetOptions::LoadFromFile(TMyIniFile &file, const QString &section)
{
    m_destOptions->LoadFromFile(file, section);
    // AfterLoad runs only after every key has been read, so it sees the full loaded state.
    m_destOptions->AfterLoad();
}

bool T1ItemDestSetOptions::Equals(const TDataConvertModel &other) const
{
    // A set of another class never compares equal. Two one-item sets compare equal when their
    // destination options do.
    const auto *set = dynamic_cast<const T1ItemDestSetOptions *>(&other);
    return set && m_destOptions->Equals(*set->m_destOptions);
}

QString T1ItemDestSetOptions::ItemDescription() const
{
    return m_destOptions->GetItemDescription();
}
