/*
 * Ties the form mapper to the session manager for closing, saving and loading a session.
 */
#include "wizard/ConvertSessionSaveLoadAgent.h"

#include "app/Log.h"
#include "app/Logger.h"
#include "session/ConvertSession.h"
#include "session/SessionManager.h"
#include "wizard/ConvertSessionFormMapper.h"
#include "wizard/WizardServices.h"

#include <exception>

TSessionManager &TConvertSessionSaveLoadAgent::Manager() const
{
    return WizardServices::SessionManager();
}

bool TConvertSessionSaveLoadAgent::QueryClose()
{
    try {
        // Page values go into the session before asking, so the save question sees the latest
        // edits. Declining closes without validating.
        m_formMapper.SaveSessionOptions();
        if (!Manager().AskSave(*m_session))
            return true;
        if (!m_formMapper.Validate())
            return false;
        Manager().SaveWithDialog(*m_session);
        return true;
    } catch (const std::exception &error) {
        TLog::GetLogger()->Error(QString::fromLocal8Bit(error.what()));
        return true;
    }
}

bool TConvertSessionSaveLoadAgent::SaveSession()
{
    // Unlike QueryClose, validation here comes before the page values are copied into the session.
    if (!m_formMapper.Validate())
        return false;
    m_formMapper.SaveSessionOptions();
    return Manager().SaveWithDialog(*m_session);
}

void TConvertSessionSaveLoadAgent::LoadSession(const QString &fileName)
{
    m_session->LoadFromFile(fileName);
    m_formMapper.LoadSessionOptions();
}
