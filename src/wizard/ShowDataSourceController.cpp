#include "wizard/ShowDataSourceController.h"

#include "session/SourceOptions.h"
#include "wizard/CheckedCast.h"
#include "wizard/ShowDataSourceUIPackage.h"
#include "wizard/WizardNames.h"
#include "wizard/WizardObjectFactory.h"

TShowDataSourceController::TShowDataSourceController(const QString &originType)
    : m_originName(originType), m_origin(AddSubController(WizardObjectFactory::NewSourceController(originType)))
{
    m_origin->OnChange = [this](QObject *sender) { OriginChanged(sender); };
}

void TShowDataSourceController::SetOptions(TDataConvertModel *options)
{
    TSourceController::SetOptions(options);
    m_origin->SetOptions(options);
    m_gridMapper.Options = CheckedCast<TSourceOptions>(options, WizardNames::DeclaredModel);
}

void TShowDataSourceController::InitUIForSubControllers()
{
    auto *package = CheckedCast<TShowDataSourceUIPackage>(UIPackage(), WizardNames::DeclaredPackage);
    m_origin->InitUI(package->OriginUIPackage());
    m_gridMapper.Grid = package->grdData;
    m_gridMapper.FillGrid();
}

void TShowDataSourceController::SetSourceItem(const QString &name)
{
    m_origin->SetSourceItem(name);
}

void TShowDataSourceController::DoLoadSessionOptions()
{
    // A loaded session has read its rows already: the grid shows them.
    m_gridMapper.FillGrid();
}

void TShowDataSourceController::OriginChanged(QObject *sender)
{
    m_gridMapper.FillGrid();
    // The origin shares these options and has just re-read them: the change
    // goes on without reading the source a second time.
    DoSaveSessionOptions();
    if (OnChange)
        OnChange(sender);
}
