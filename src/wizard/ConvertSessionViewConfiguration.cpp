/*
 * Builds the controllers for one session's wizard, binds each one to its option group in the
 * session and to its bundle, and relays change notifications between the areas. The constructor
 * runs its steps in a fixed order: it makes the controllers, hands them to the form mapper, binds
 * the options and then gives out the bundles. A source-set change reaches the destination, item
 * map, field map and preview controllers. A destination change reaches the item and field maps,
 * and a field-map change reaches the preview. Save, load and close questions go to the save/load
 * agent, which shares the form mapper; execute, stop and view go to single controllers.
 */
#include "wizard/ConvertSessionViewConfiguration.h"

#include "session/ConvertMiscOptions.h"
#include "session/ConvertRowsSelectOptions.h"
#include "session/ConvertSession.h"
#include "session/DestSetOptions.h"
#include "session/ItemMapOptions.h"
#include "session/SourceSetOptions.h"
#include "wizard/ConvertSessionFormMapper.h"
#include "wizard/ConvertSessionSaveLoadAgent.h"
#include "wizard/ConvertUIPackage.h"
#include "wizard/DestSetController.h"
#include "wizard/ExecuteController.h"
#include "wizard/FieldMapController.h"
#include "wizard/ItemMapController.h"
#include "wizard/PreviewController.h"
#include "wizard/SourceSetController.h"
#include "wizard/WizardObjectFactory.h"

// The agent takes a reference to *m_formMapper, so m_formMapper must be built first. This holds
// because the header declares m_formMapper before m_agent.
TConvertSessionViewConfiguration::TConvertSessionViewConfiguration(TConvertSession &session, TConvertUIPackage &package)
    : m_session(session), m_package(package), m_formMapper(std::make_unique<TConvertSessionFormMapper>()),
      m_agent(std::make_unique<TConvertSessionSaveLoadAgent>(*m_formMapper))
{
    // The form mapper can only be given the controllers after CreateControllers has filled
    // m_controllers. Binding comes before InitUI, so each controller already has its options when
    // it receives its bundle.
    CreateControllers();
    for (const auto &controller : m_controllers)
        m_formMapper->AddController(controller.get());
    BindOptions();
    InitUI();
}

TConvertSessionViewConfiguration::~TConvertSessionViewConfiguration() = default;

// Moves ownership into m_controllers and returns a typed raw pointer. That pointer stays valid as
// long as the configuration owns the vector.
template <class T>
T *TConvertSessionViewConfiguration::Append(std::unique_ptr<T> controller)
{
    T *raw = controller.get();
    m_controllers.push_back(std::move(controller));
    return raw;
}

void TConvertSessionViewConfiguration::CreateControllers()
{
    // Every factory call except rows selection and misc is chosen by the conversion kind. Only the
    // source set, destination set and field map get OnChange listeners. Those listeners capture
    // this, which holds because the configuration owns the controllers.
    const TConvertTypeOptions &kind = m_session.ConvertTypeOptions();
    m_sourceSet = Append(WizardObjectFactory::NewSourceSetController(kind));
    m_sourceSet->OnChange = [this](QObject *) { SourceSetChanged(); };
    m_destSet = Append(WizardObjectFactory::NewDestSetController(kind));
    m_destSet->OnChange = [this](QObject *) { DestSetChanged(); };
    m_itemMap = Append(WizardObjectFactory::NewItemMapController(kind));
    m_fieldMap = Append(WizardObjectFactory::NewFieldMapController(kind));
    m_fieldMap->OnChange = [this](QObject *) { FieldMapChanged(); };
    m_preview = Append(WizardObjectFactory::NewPreviewController(kind));
    m_rowsSelect = Append(WizardObjectFactory::NewRowsSelectController());
    m_execute = Append(WizardObjectFactory::NewExecuteController(kind));
    m_misc = Append(WizardObjectFactory::NewMiscController());
}

void TConvertSessionViewConfiguration::BindOptions()
{
    m_agent->SetSession(&m_session);
    TSourceSetOptions &sourceSet = m_session.SourceSetOptions();
    TDestSetOptions &destSet = m_session.DestSetOptions();
    m_sourceSet->SetOptions(&sourceSet);
    m_destSet->SetOptions(&destSet);
    // The destination controller also gets the whole source set group, not just the source
    // options.
    m_destSet->SetSourceSetOptions(&sourceSet);
    m_itemMap->SetOptions(&m_session.ItemMapOptions());
    // The field map and preview get the inner source and destination options taken out of the set
    // groups, not the groups themselves.
    m_fieldMap->SetSourceOptions(sourceSet.GetSourceOptions());
    m_fieldMap->SetDestOptions(destSet.GetDestOptions());
    m_preview->SetSourceOptions(sourceSet.GetSourceOptions());
    m_preview->SetDestOptions(destSet.GetDestOptions());
    m_rowsSelect->SetOptions(&m_session.RowsSelectOptions());
    m_execute->SetSession(&m_session);
    m_misc->SetOptions(&m_session.MiscOptions());
}

void TConvertSessionViewConfiguration::InitUI()
{
    m_sourceSet->InitUI(m_package.SourceAreaUIPackage());
    m_destSet->InitUI(m_package.DestAreaUIPackage());
    m_itemMap->InitUI(m_package.ItemMapUIPackage());
    m_fieldMap->InitUI(m_package.FieldMapUIPackage());
    m_preview->InitUI(m_package.PreviewUIPackage());
    m_rowsSelect->InitUI(m_package.RowsSelectUIPackage());
    m_execute->InitUI(m_package.ExecuteUIPackage());
    m_misc->InitUI(m_package.MiscUIPackage());
}

// One source change fans out to four controllers in this order; the destination set is told first.
void TConvertSessionViewConfiguration::SourceSetChanged()
{
    m_destSet->SourceChanged();
    m_itemMap->SourceChanged();
    m_fieldMap->SourceChanged();
    m_preview->SourceChanged();
}

void TConvertSessionViewConfiguration::DestSetChanged()
{
    m_itemMap->DestChanged();
    m_fieldMap->DestChanged();
}

void TConvertSessionViewConfiguration::FieldMapChanged()
{
    m_preview->FieldMapChanged();
}

void TConvertSessionViewConfiguration::SaveSessionOptions()
{
    m_formMapper->SaveSessionOptions();
}

void TConvertSessionViewConfiguration::ExecuteSession()
{
    m_execute->Execute();
}

void TConvertSessionViewConfiguration::StopSession()
{
    m_execute->Stop();
}

void TConvertSessionViewConfiguration::ViewResult()
{
    m_destSet->ViewResult();
}

// QueryClose, SaveSession and LoadSession go straight to the agent, which was given the session in
// BindOptions.
bool TConvertSessionViewConfiguration::QueryClose()
{
    return m_agent->QueryClose();
}

bool TConvertSessionViewConfiguration::SaveSession()
{
    return m_agent->SaveSession();
}

void TConvertSessionViewConfiguration::LoadSession(const QString &fileName)
{
    m_agent->LoadSession(fileName);
}
