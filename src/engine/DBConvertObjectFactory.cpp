#include "engine/DBConvertObjectFactory.h"

#include "db/KindNameUtil.h"
#include "db/UniConnection.h"
#include "formats/DateFormatParser.h"

#include <QSet>

void TDBConvertObjectFactory::SetConnection(TObject *connection)
{
    auto *uniConnection = dynamic_cast<TUniConnection *>(connection);
    if (connection && !uniConnection)
        throw TRttiUtil::CastError(QStringLiteral("TObject"), QStringLiteral("TUniConnection"), connection->ClassName());
    SetConnection(uniConnection);
}

QString TDBConvertObjectFactory::GetKindName() const
{
    return m_connection ? CanonicalKindName(m_connection->providerName()) : QString();
}

QString TDBConvertObjectFactory::ReaderClassName() const
{
    return OwnClassOr(QStringLiteral("Reader"), QStringLiteral("UUniDBReader.TUniDBReader"));
}

QString TDBConvertObjectFactory::WriterClassName() const
{
    // Kinds the factories know by name whose own writer this program does
    // not ship: their writer is still asked for by name, so that using one
    // reports the missing class instead of writing through the generic one.
    static const QSet<QString> namedWriterKinds = {
        QStringLiteral("Access"),
        QStringLiteral("DBF"),
        QStringLiteral("MsSql"),
        QStringLiteral("Mysql"),
    };
    const QString kind = GetKindName();
    if (namedWriterKinds.contains(kind))
        return QualifiedRoleClassName(kind, QStringLiteral("Writer"));
    return OwnClassOr(QStringLiteral("Writer"), QStringLiteral("UUniDBWriter.TUniDBWriter"));
}

QString TDBConvertObjectFactory::OwnClassOr(const QString &role, const QString &genericClassName) const
{
    const QString kind = GetKindName();
    if (kind.isEmpty())
        return genericClassName;
    const QString own = QualifiedRoleClassName(kind, role);
    return TRttiUtil::IsRegistered(own) ? own : genericClassName;
}

std::unique_ptr<TDateFormatParser> TDBConvertObjectFactory::CreateDateFormatParser(const QString &kind)
{
    return TRttiUtil::CreateAs<TDateFormatParser>(QualifiedRoleClassName(kind, QStringLiteral("DateFormatParser")));
}
