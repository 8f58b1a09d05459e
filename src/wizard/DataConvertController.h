#pragma once

#include "app/Object.h"
#include "wizard/ControlEvents.h"

#include <memory>
#include <vector>

class TDataConvertModel;
class TDataConvertView;
class TPartUIPackage;

// Edits one option group of a session through a view on one part of a page.
// Controllers nest: a parent passes inner option groups and its sub-bundles
// on to its sub-controllers and hears of their changes.
class TDataConvertController : public TObject
{
public:
    TDataConvertController();
    ~TDataConvertController() override;
    TDataConvertController(const TDataConvertController &) = delete;
    TDataConvertController &operator=(const TDataConvertController &) = delete;

    virtual void SetOptions(TDataConvertModel *options) { m_options = options; }
    void InitUI(TPartUIPackage *package);

    // Itself first, then the sub-controllers; a failure is logged per level
    // and raised again as "Can not load session".
    void LoadSessionOptions();
    // The sub-controllers first, then itself; "Can not save session".
    void SaveSessionOptions();
    // The view, then the controller's own checks, then the sub-controllers;
    // stops at the first failure.
    bool Validate();
    // Only with a listener: the group re-reads what it derives from the
    // database, then the listener hears of the change.
    void NotifyChange(QObject *sender);
    void ViewChanged(QObject *sender);
    void SaveAndNotify();

    TNotifyEvent OnChange;

    TPartUIPackage *UIPackage() const { return m_uiPackage; }
    TDataConvertModel *Options() const { return m_options; }
    TDataConvertView *View() const { return m_view.get(); }

protected:
    virtual void DoSaveSessionOptions() {}
    virtual void DoLoadSessionOptions() {}
    virtual void CreateView() {}
    // Controllers with sub-controllers override it; the base raises then.
    virtual void InitUIForSubControllers();
    virtual bool DoValidate() { return true; }

    void SetView(std::unique_ptr<TDataConvertView> view);
    // The sub-controller joins the list, which frees it with this one.
    template <class T>
    T *AddSubController(std::unique_ptr<T> controller)
    {
        T *raw = controller.get();
        m_subControllers.push_back(std::move(controller));
        return raw;
    }
    const std::vector<std::unique_ptr<TDataConvertController>> &SubControllers() const { return m_subControllers; }

private:
    TPartUIPackage *m_uiPackage = nullptr;
    TDataConvertModel *m_options = nullptr;
    std::unique_ptr<TDataConvertView> m_view;
    std::vector<std::unique_ptr<TDataConvertController>> m_subControllers;
};
