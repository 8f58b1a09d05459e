/*
 * Declares the configuration that owns one wizard's controllers, its form mapper and its save/load
 * agent, and hands out typed pointers to each controller.
 */
#pragma once

#include <QString>
#include <memory>
#include <vector>

class TConvertSession;
class TConvertSessionFormMapper;
class TConvertSessionSaveLoadAgent;
class TConvertUIPackage;
class TDataConvertController;
class TDestSetController;
class TExecuteController;
class TFieldMapController;
class TItemMapController;
class TPreviewController;
class TSourceSetController;

// The controllers of one wizard's session: made by the shape of the
// conversion, bound to the session's option groups and to the bundles, and
// wired so that a change in one area reaches the areas that depend on it.
class TConvertSessionViewConfiguration
{
public:
    TConvertSessionViewConfiguration(TConvertSession &session, TConvertUIPackage &package);
    ~TConvertSessionViewConfiguration();

    void SaveSessionOptions();
    void ExecuteSession();
    void StopSession();
    void ViewResult();
    bool QueryClose();
    bool SaveSession();
    void LoadSession(const QString &fileName);

    TSourceSetController *SourceSetController() const { return m_sourceSet; }
    TDestSetController *DestSetController() const { return m_destSet; }
    TItemMapController *ItemMapController() const { return m_itemMap; }
    TFieldMapController *FieldMapController() const { return m_fieldMap; }
    TPreviewController *PreviewController() const { return m_preview; }
    // Rows selection and misc are plain TDataConvertController objects; they have no typed
    // subclass here.
    TDataConvertController *RowsSelectController() const { return m_rowsSelect; }
    TExecuteController *ExecuteController() const { return m_execute; }
    TDataConvertController *MiscController() const { return m_misc; }
    TConvertSessionFormMapper &FormMapper() const { return *m_formMapper; }

private:
    void CreateControllers();
    void BindOptions();
    void InitUI();
    void SourceSetChanged();
    void DestSetChanged();
    void FieldMapChanged();
    template <class T>
    T *Append(std::unique_ptr<T> controller);

    TConvertSession &m_session;
    TConvertUIPackage &m_package;
    // Owns every controller. The typed pointers below point into these entries, so they stay valid
    // until the configuration is destroyed.
    std::vector<std::unique_ptr<TDataConvertController>> m_controllers;
    // Declared before m_agent because the agent's constructor takes *m_formMapper. In reverse
    // order of destruction, the agent goes first, then the form mapper, and the controllers go
    // last.
    std::unique_ptr<TConvertSessionFormMapper> m_formMapper;
    std::unique_ptr<TConvertSessionSaveLoadAgent> m_agent;
    // Each of these is null until CreateControllers runs in the constructor.
    TSourceSetController *m_sourceSet = nullptr;
    TDestSetController *m_destSet = nullptr;
    TItemMapController *m_itemMap = nullptr;
    TFieldMapController *m_fieldMap = nullptr;
    TPreviewController *m_preview = nullptr;
    TDataConvertController *m_rowsSelect = nullptr;
    TExecuteController *m_execute = nullptr;
    TDataConvertController *m_misc = nullptr;
};
