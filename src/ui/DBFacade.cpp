/*
 * Answers the main window's questions about one database side by forwarding them to its object
 * factory. The factory may be null, and each method treats a missing factory, logon or dictionary
 * as not connected, or returns an empty caption.
 */
#include "ui/DBFacade.h"

#include "db/DBDictionary.h"
#include "db/DBLogon.h"
#include "db/DBObjectFactory.h"

bool TDBFacade::IsConnected() const
{
    return m_factory && m_factory->IsConnected();
}

bool TDBFacade::Logoff()
{
    // With nothing to disconnect, the side already counts as logged off.
    if (!m_factory || !m_factory->GetLogon())
        return true;
    m_factory->GetLogon()->Disconnect();
    return !m_factory->IsConnected();
}

QString TDBFacade::GetConnectionCaption() const
{
    if (!m_factory || !m_factory->GetDictionary())
        return QString();
    return m_factory->GetDictionary()->GetDisplayName();
}

QString TDBFacade::KindDescription() const
{
    return m_factory ? m_factory->KindDescription() : QString();
}

QString TDBFacade::GetDBInfo() const
{
    if (!IsConnected())
        return QString();
    return QStringLiteral("DB Type: ") + m_factory->KindDescription() + QStringLiteral("\r\n")
           + QStringLiteral("Version: ") + m_factory->ServerVersion();
}
