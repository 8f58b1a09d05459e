#pragma once

#include <QString>

class TConvertSession;
class TConvertSessionFormMapper;
class TSessionManager;

// Saves and loads the wizard's session through the session manager and
// moves the values between the pages and the session.
class TConvertSessionSaveLoadAgent
{
public:
    explicit TConvertSessionSaveLoadAgent(TConvertSessionFormMapper &formMapper) : m_formMapper(formMapper) {}

    void SetSession(TConvertSession *session) { m_session = session; }
    // May the wizard close? Asks to save changes; an invalid page keeps it
    // open. An error on the way lets it close.
    bool QueryClose();
    // True when the session's file exists after the save dialog.
    bool SaveSession();
    void LoadSession(const QString &fileName);

private:
    TSessionManager &Manager() const;

    TConvertSessionFormMapper &m_formMapper;
    TConvertSession *m_session = nullptr;
};
