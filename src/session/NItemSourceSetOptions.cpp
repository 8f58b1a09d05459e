/*
 * Serves a set session with one item choice and one source options object that is pointed at each
 * chosen item in turn. The set type is fixed at construction and decides whether a column
 * selection survives a change of item. Loading reads every key of both objects before applying
 * any, and then prepares the first chosen item.
 */
#include "session/NItemSourceSetOptions.h"

#include "app/MyIniFile.h"
#include "session/ConvertSessionObjectFactory.h"
#include "session/SourceOptions.h"
#include "session/SourceSetChoiceOptions.h"

TNItemSourceSetOptions::TNItemSourceSetOptions(const QString &baseSourceType, const QString &setType)
    : TSourceSetOptions(baseSourceType), m_setType(setType)
{
    TConvertSessionObjectFactory &factory = TConvertSessionObjectFactory::Current();
    m_sourceOptions = factory.NewSourceOptions(baseSourceType);
    m_sourceOptions->SetType = setType;
    m_choiceOptions = factory.NewSourceSetChoiceOptions(baseSourceType);
}

TNItemSourceSetOptions::~TNItemSourceSetOptions() = default;

bool TNItemSourceSetOptions::IsNToN() const
{
    // Only this exact, case-sensitive string counts as many-to-many. Any other set type takes the
    // other branch wherever this is tested.
    return m_setType == QLatin1String("SetTypeNToN");
}

void TNItemSourceSetOptions::SaveToFile(TMyIniFile &file, const QString &section)
{
    m_choiceOptions->SaveToFile(file, section);
    m_sourceOptions->SaveToFile(file, section);
    // The source options follow the choice's schema only when an item is
    // selected; written again, the choice's values win over stale copies
    // while every key keeps its place.
    m_choiceOptions->SaveToFile(file, section);
}

void TNItemSourceSetOptions::LoadFromFile(TMyIniFile &file, const QString &section)
{
    // Each ReadKeys only reads and returns a closure that applies what it read. So both objects
    // are read in full before either changes.
    const std::function<void()> applyChoice = m_choiceOptions->ReadKeys(file, section);
    const bool loadSource = !IsNToN() || file.ValueExists(section, QStringLiteral("MapColumns"));
    std::function<void()> applySource;
    if (loadSource)
        applySource = m_sourceOptions->ReadKeys(file, section);
    // The choice is applied before the source options, and it also gets KeysLoaded first.
    applyChoice();
    if (applySource)
        applySource();
    m_choiceOptions->KeysLoaded();
    if (loadSource)
        m_sourceOptions->KeysLoaded();
    // With no chosen items there is nothing to point the source options at, and no structure is
    // read.
    if (m_choiceOptions->ItemCount() == 0)
        return;
    m_choiceOptions->ApplyItem(*m_sourceOptions, 0);
    m_sourceOptions->ReadStructure();
}

bool TNItemSourceSetOptions::Equals(const TDataConvertModel &other) const
{
    const auto *set = dynamic_cast<const TNItemSourceSetOptions *>(&other);
    // The source options count only through their column selection; the item they hold follows
    // from the choice.
    return set && set->m_setType == m_setType && m_choiceOptions->Equals(*set->m_choiceOptions)
        && m_sourceOptions->SelectionEquals(*set->m_sourceOptions);
}

int TNItemSourceSetOptions::ItemCount() const
{
    return m_choiceOptions->ItemCount();
}

QString TNItemSourceSetOptions::ItemDescription() const
{
    return m_choiceOptions->GetDescription();
}

void TNItemSourceSetOptions::SelectItem(int index)
{
    m_choiceOptions->ApplyItem(*m_sourceOptions, index);
    if (IsNToN() && !m_sourceOptions->MapColumns)
        m_sourceOptions->SelectedColumns.clear();
    m_sourceOptions->ReadStructure();
}

QStringList TNItemSourceSetOptions::ItemNames() const
{
    return m_choiceOptions->ItemNames();
}
