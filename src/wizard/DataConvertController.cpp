/*
 * Base behaviour of nested controllers: it hooks the view's change event, walks the
 * sub-controllers for load, save and validation, and notifies one listener. Load runs the parent
 * before its children, while save runs the children first. Both log the class name and the error,
 * then raise an AppException of their own.
 */
#include "wizard/DataConvertController.h"

#include "app/AppException.h"
#include "app/Log.h"
#include "app/Logger.h"
#include "session/DataConvertModel.h"
#include "wizard/DataConvertView.h"

#include <exception>

namespace {

// An AppException's own message is preferred over what().
QString MessageOf(const std::exception &error)
{
    if (const auto *app = dynamic_cast<const AppException *>(&error))
        return app->message();
    return QString::fromLocal8Bit(error.what());
}

} // namespace

TDataConvertController::TDataConvertController() = default;

TDataConvertController::~TDataConvertController()
{
    // The view is released before the sub-controllers are.
    m_view.reset();
    m_subControllers.clear();
}

void TDataConvertController::InitUI(TPartUIPackage *package)
{
    m_uiPackage = package;
    CreateView();
    // CreateView may leave no view at all, so the hook is only set when a view exists.
    if (m_view)
        m_view->OnChange = [this](QObject *sender) { ViewChanged(sender); };
    InitUIForSubControllers();
}

void TDataConvertController::InitUIForSubControllers()
{
    // A subclass that adds sub-controllers must override this. Otherwise InitUI raises, because
    // the base cannot pass them their bundles.
    if (!m_subControllers.empty())
        throw AppException(QStringLiteral("Should inherited InitUIForSubControllers for ") + ClassName());
}

void TDataConvertController::LoadSessionOptions()
{
    try {
        DoLoadSessionOptions();
        for (const auto &controller : m_subControllers)
            controller->LoadSessionOptions();
    } catch (const std::exception &error) {
        TLog::GetLogger()->Error(QStringLiteral("Class: ") + ClassName() + QStringLiteral(".LoadSessionOptions, ")
                                 + MessageOf(error));
        // The original exception is replaced. A failure deep in the tree is logged once at each
        // level on its way up.
        throw AppException(QStringLiteral("Can not load session"));
    }
}

void TDataConvertController::SaveSessionOptions()
{
    try {
        for (const auto &controller : m_subControllers)
            controller->SaveSessionOptions();
        DoSaveSessionOptions();
    } catch (const std::exception &error) {
        TLog::GetLogger()->Error(QStringLiteral("Class: ") + ClassName() + QStringLiteral(".SaveSessionOptions, ")
                                 + MessageOf(error));
        throw AppException(QStringLiteral("Can not save session"));
    }
}

bool TDataConvertController::Validate()
{
    if (m_view && !m_view->Validate())
        return false;
    if (!DoValidate())
        return false;
    for (const auto &controller : m_subControllers) {
        if (!controller->Validate())
            return false;
    }
    return true;
}

void TDataConvertController::NotifyChange(QObject *sender)
{
    if (!OnChange)
        return;
    // With no listener set, AfterLoad is skipped as well, because the early return comes first.
    if (m_options)
        m_options->AfterLoad();
    OnChange(sender);
}

void TDataConvertController::ViewChanged(QObject *sender)
{
    // Only this controller's own options are saved here, without its sub-controllers, unlike
    // SaveAndNotify.
    DoSaveSessionOptions();
    NotifyChange(sender);
}

void TDataConvertController::SaveAndNotify()
{
    SaveSessionOptions();
    NotifyChange(nullptr);
}

void TDataConvertController::SetView(std::unique_ptr<TDataConvertView> view)
{
    m_view = std::move(view);
}
