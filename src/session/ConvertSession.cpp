/*
 * Builds a conversion session from a kind and a factory, then saves, loads and compares it as an
 * ordered list of option groups kept in one INI section. The same groups drive a run: ConfigOne
 * selects an item in the item map and hands the source, destination, row and misc options to the
 * convert item, and AfterConvertOne reports the item back to the map. The item map is linked to
 * the source and destination sets at construction, so those two must exist before it is used.
 */
#include "session/ConvertSession.h"

#include "app/AppException.h"
#include "app/FileUtil.h"
#include "app/Log.h"
#include "app/Logger.h"
#include "app/MyIniFile.h"
#include "session/ConvertMiscOptions.h"
#include "session/ConvertRowsSelectOptions.h"
#include "session/ConvertSessionObjectFactory.h"
#include "session/ConvertTypeOptions.h"
#include "session/DestOptions.h"
#include "session/DestSetOptions.h"
#include "session/ItemMapOptions.h"
#include "session/SourceOptions.h"
#include "session/SourceSetOptions.h"

#include <QFileInfo>

TConvertSession::TConvertSession(std::unique_ptr<TConvertTypeOptions> kind, TConvertSessionObjectFactory &factory)
    : m_factory(factory), m_kind(std::move(kind))
{
    // The factory picks the set and map classes from the kind's shape. The row and misc groups are
    // the same classes for every kind.
    m_sourceSet = factory.NewSourceSetOptions(*m_kind);
    m_destSet = factory.NewDestSetOptions(*m_kind);
    m_itemMap = factory.NewItemMapOptions(*m_kind);
    m_rowsSelect = std::make_unique<TConvertRowsSelectOptions>();
    m_misc = std::make_unique<TConvertMiscOptions>();
    m_itemMap->SetSourceSet(m_sourceSet.get());
    m_itemMap->SetDestSet(m_destSet.get());
    // This order fixes the order of saving, loading and debug logging, and the pairing used by
    // Equals.
    m_groups = {m_kind.get(), m_sourceSet.get(), m_destSet.get(), m_itemMap.get(), m_rowsSelect.get(), m_misc.get()};
}

TConvertSession::~TConvertSession() = default;

QString TConvertSession::EffectiveSection()
{
    // An empty section name is replaced by "Convert" and stored, so every later save or load uses
    // that same section.
    if (SectionName().isEmpty())
        SetSectionName(QStringLiteral("Convert"));
    return SectionName();
}

void TConvertSession::SaveToFile(const QString &fileName)
{
    // The base session data is written first, then every group into the same file.
    TTaskSession::SaveToFile(fileName);
    SaveGroups(fileName);
}

void TConvertSession::SaveGroups(const QString &fileName)
{
    const QString section = EffectiveSection();
    TMyIniFile file(fileName);
    // Writes are batched. If any group raises, the update is cancelled and the exception rethrown,
    // so EndUpdate is reached only after every group has saved.
    file.BeginUpdate();
    try {
        for (TDataConvertModel *group : m_groups)
            group->SaveToFile(file, section);
    } catch (...) {
        file.CancelUpdate();
        throw;
    }
    file.EndUpdate();
}

void TConvertSession::LoadFromFile(const QString &fileName)
{
    if (!QFileInfo(fileName).isFile())
        throw AppException(QStringLiteral("Can not load the session file \"%1\": the file does not exist.").arg(fileName));
    try {
        LoadGroups(fileName);
    } catch (const std::exception &error) {
        // Only std::exception is wrapped with the file name; other exception types pass through
        // unchanged.
        throw AppException::withContext(QStringLiteral("Can not load the session file \"%1\".").arg(fileName),
                                        ExceptionMessage(error));
    }
    // The base load runs only after all groups have loaded, so a failure leaves the base state
    // untouched.
    TTaskSession::LoadFromFile(fileName);
}

void TConvertSession::LoadGroups(const QString &fileName)
{
    const QString section = EffectiveSection();
    TMyIniFile file(fileName);
    for (TDataConvertModel *group : m_groups) {
        group->LoadFromFile(file, section);
        // AfterLoad runs right after each group's own load, before the next group is read.
        group->AfterLoad();
    }
    // When the file stores no convert type, it is looked up from the extension; for example, a
    // ".uld" file gets the type registered for ".uld". An unknown extension leaves it empty.
    if (m_kind->ConvertType.isEmpty())
        m_kind->ConvertType = m_factory.ConvertTypeOfExt(QLatin1Char('.') + QFileInfo(fileName).suffix());
}

bool TConvertSession::Equals(const TTaskSession &other) const
{
    const auto *session = dynamic_cast<const TConvertSession *>(&other);
    // A session of another class, or one with a different number of groups, is never equal.
    if (!session || session->m_groups.size() != m_groups.size())
        return false;
    for (std::size_t i = 0; i < m_groups.size(); ++i) {
        if (!m_groups[i]->Equals(*session->m_groups[i]))
            return false;
    }
    return true;
}

bool TConvertSession::IsBlank() const
{
    // A session that has a file name is never blank. Otherwise it is blank when the destination
    // has no description or the item map has no items.
    if (!FileName().isEmpty())
        return false;
    return m_destSet->ItemDescription().isEmpty() || m_itemMap->ItemCount() == 0;
}

std::unique_ptr<TTaskSession> TConvertSession::NewSameKind() const
{
    // CopyOf fills empty source or destination types from the convert type before the factory
    // builds the new session.
    return m_factory.NewSession(*TConvertTypeOptions::CopyOf(*m_kind));
}

QString TConvertSession::Describe() const
{
    return QStringLiteral("From : ") + m_sourceSet->ItemDescription() + QStringLiteral("\r\n") + QStringLiteral("To : ")
        + m_destSet->ItemDescription();
}

int TConvertSession::GetItemCount()
{
    return m_itemMap->ItemCount();
}

void TConvertSession::ConfigOne(int index)
{
    // In a dry run the item map is told not to create tables.
    m_itemMap->SetCreatesTables(!m_convertItem.DryRun());
    m_itemMap->SelectItem(index);
    TLogger *log = TLog::GetLogger();
    // Each group's description is logged at debug level before the run context is handed over.
    for (TDataConvertModel *group : m_groups)
        log->Debug(group->Describe());
    m_convertItem.SetSourceOptions(m_sourceSet->GetSourceOptions());
    m_convertItem.SetDestOptions(m_destSet->GetDestOptions());
    m_convertItem.SetRowsSelection(m_rowsSelect.get());
    m_convertItem.SetMiscSettings(m_misc.get());
}

bool TConvertSession::NeedsDataTransfer()
{
    TDestOptions *dest = m_destSet->GetDestOptions();
    // A missing destination options object means no data transfer.
    return dest && dest->NeedsDataTransfer();
}

void TConvertSession::AfterConvertOne(int index)
{
    m_itemMap->AfterItem(index);
}

QString TConvertSession::GetSourceItemName()
{
    TSourceOptions *source = m_sourceSet->GetSourceOptions();
    return source ? source->GetItemName() : QString();
}

QString TConvertSession::GetDestItemName()
{
    TDestOptions *dest = m_destSet->GetDestOptions();
    return dest ? dest->GetItemName() : QString();
}

QString TConvertSession::GetSourceType() const
{
    return m_kind->SourceType;
}
