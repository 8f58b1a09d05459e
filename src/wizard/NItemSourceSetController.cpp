/*
 * Source-set controller that owns a choice sub-controller made by the factory for its item type,
 * and forwards options, UI binding and saving to it. Its options must be a TNItemSourceSetOptions,
 * whose choice options go to the sub-controller. Changes in the choice come back as this
 * controller's own view changes.
 */
#include "wizard/NItemSourceSetController.h"

#include "session/NItemSourceSetOptions.h"
#include "session/SourceSetChoiceOptions.h"
#include "wizard/CheckedCast.h"
#include "wizard/NItemSourceSetUIPackage.h"
#include "wizard/WizardNames.h"
#include "wizard/WizardObjectFactory.h"

TNItemSourceSetController::TNItemSourceSetController(const QString &itemType, const QString &setType)
    : TSourceSetController(itemType), m_setType(setType),
      m_choiceController(AddSubController(WizardObjectFactory::NewSourceSetChoiceController(itemType)))
{
    m_choiceController->OnChange = [this](QObject *sender) { ViewChanged(sender); };
}

void TNItemSourceSetController::SetOptions(TDataConvertModel *options)
{
    TSourceSetController::SetOptions(options);
    m_setOptions = CheckedCast<TNItemSourceSetOptions>(options, WizardNames::DeclaredModel);
    SetSourceSetOptions(m_setOptions);
    // Null options leave the choice controller with null options too.
    m_choiceController->SetOptions(m_setOptions ? m_setOptions->GetChoiceOptions() : nullptr);
}

void TNItemSourceSetController::InitUIForSubControllers()
{
    auto *package = CheckedCast<TNItemSourceSetUIPackage>(UIPackage(), WizardNames::DeclaredPackage);
    m_choiceController->InitUI(package->ChoiceUIPackage());
}

void TNItemSourceSetController::SaveChoice()
{
    m_choiceController->SaveAndNotify();
}
