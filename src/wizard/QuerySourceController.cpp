/*
 * Wraps one source query controller as a source controller, passing options, the UI package and
 * change notices through to it.
 */
#include "wizard/QuerySourceController.h"

#include "session/QuerySourceOptions.h"
#include "wizard/CheckedCast.h"
#include "wizard/QuerySourceUIPackage.h"
#include "wizard/SourceQueryController.h"
#include "wizard/WizardNames.h"

TQuerySourceController::TQuerySourceController()
    : m_queryController(AddSubController(std::make_unique<TSourceQueryController>()))
{
    // A change in the query is reported as this controller's own change, and the original sender
    // is kept.
    m_queryController->OnChange = [this](QObject *sender) { NotifyChange(sender); };
}

void TQuerySourceController::SetOptions(TDataConvertModel *options)
{
    TSourceController::SetOptions(options);
    auto *queryOptions = CheckedCast<TQuerySourceOptions>(options, WizardNames::DeclaredModel);
    // The query controller gets the query part of the options, or null when the cast yields null.
    m_queryController->SetOptions(queryOptions ? &queryOptions->QueryOptions() : nullptr);
}

void TQuerySourceController::InitUIForSubControllers()
{
    auto *package = CheckedCast<TQuerySourceUIPackage>(UIPackage(), WizardNames::DeclaredPackage);
    // The query controller binds to the query package embedded in this package.
    m_queryController->InitUI(&package->SourceQueryUIPackage);
}
