/*
 * Gives a source set controller exactly one item controller, made by the factory for the item
 * type. Options and UI setup pass through to that item controller, and each of its changes is
 * reported as a change of the set's view.
 */
#include "wizard/1ItemSourceSetController.h"

#include "session/SourceOptions.h"
#include "session/SourceSetOptions.h"
#include "wizard/CheckedCast.h"
#include "wizard/SourceController.h"
#include "wizard/WizardNames.h"
#include "wizard/WizardObjectFactory.h"

T1ItemSourceSetController::T1ItemSourceSetController(const QString &itemType)
    : TSourceSetController(itemType), m_itemController(AddSubController(WizardObjectFactory::NewSourceController(itemType)))
{
    m_itemController->OnChange = [this](QObject *sender) { ViewChanged(sender); };
}

void T1ItemSourceSetController::SetOptions(TDataConvertModel *options)
{
    TSourceSetController::SetOptions(options);
    auto *setOptions = CheckedCast<TSourceSetOptions>(options, WizardNames::DeclaredModel);
    SetSourceSetOptions(setOptions);
    // When the cast yields null, the item controller receives null options instead of
    // dereferencing them.
    m_itemController->SetOptions(setOptions ? setOptions->GetSourceOptions() : nullptr);
}

void T1ItemSourceSetController::InitUIForSubControllers()
{
    m_itemController->InitUI(UIPackage());
}
