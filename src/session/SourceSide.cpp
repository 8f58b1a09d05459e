/*
 * Gives the option groups access to the source database through the global source factories, with
 * the null checks done here. The dictionary is handed out only when the factory reports a
 * connection, so the schema queries return empty strings when there is none. A reader needs the
 * source convert factory and its connection, while a helper needs only a non-empty kind name. Both
 * raise an AppException otherwise.
 */
#include "session/SourceSide.h"

#include "app/AppException.h"
#include "db/DBDictionary.h"
#include "db/DBHelper.h"
#include "db/DBLogon.h"
#include "db/DBObjectFactory.h"
#include "db/DBObjectFactoryStore.h"
#include "engine/DBConvertObjectFactory.h"
#include "engine/DBConvertObjectFactoryStore.h"
#include "engine/DBReader.h"
#include "engine/UniDBReader.h"

namespace SourceSide {

TDBObjectFactory *Factory()
{
    return DBObjectFactoryStore::SourceDBObjectFactory();
}

bool IsConnected()
{
    const TDBObjectFactory *factory = Factory();
    return factory && factory->IsConnected();
}

TDBDictionary *ConnectedDictionary()
{
    return IsConnected() ? Factory()->GetDictionary() : nullptr;
}

QString CurrentOrDefaultSchema()
{
    TDBDictionary *dictionary = ConnectedDictionary();
    if (!dictionary)
        return QString();
    // A non-empty CurrentSchema takes precedence; otherwise the dictionary is asked for its
    // default.
    if (!dictionary->CurrentSchema.isEmpty())
        return dictionary->CurrentSchema;
    return dictionary->GetDefaultSchema();
}

QString DefaultSchema()
{
    TDBDictionary *dictionary = ConnectedDictionary();
    return dictionary ? dictionary->GetDefaultSchema() : QString();
}

QString LogonDisplayName()
{
    const TDBObjectFactory *factory = Factory();
    return factory && factory->GetLogon() ? factory->GetLogon()->GetDisplayName() : QString();
}

std::unique_ptr<TDBReader> CreateReader()
{
    const TDBConvertObjectFactory *factory = DBConvertObjectFactoryStore::SourceConvertObjectFactory();
    // This checks the convert factory's own connection, not IsConnected, which looks at the object
    // factory.
    if (!factory || !factory->GetConnection())
        throw AppException(QStringLiteral("There is no source database to read from: log on to the source first."));
    return factory->CreateBufferedReaderAs<TDBReader, TUniDBReader>();
}

std::unique_ptr<TDBHelper> CreateHelper()
{
    const TDBObjectFactory *factory = Factory();
    if (!factory || factory->GetKindName().isEmpty())
        throw AppException(QStringLiteral("There is no source database kind to write SQL for: log on to the source first."));
    // Only the kind name is needed, so a helper can be created without an open connection.
    return TDBObjectFactory::CreateDBHelper(factory->GetKindName());
}

} // namespace SourceSide
