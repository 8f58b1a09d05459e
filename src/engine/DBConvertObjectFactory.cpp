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
    const QString kind = GetKindName();
    if (kind == QLatin1String("DB2"))
        return QualifiedRoleClassName(kind, QStringLiteral("Reader"));
    return QStringLiteral("UUniDBReader.TUniDBReader");
}

QString TDBConvertObjectFactory::WriterClassName() const
{
    static const QSet<QString> kindsWithOwnWriter = {
        QStringLiteral("Access"), QStringLiteral("DBF"),   QStringLiteral("Oracle"),
        QStringLiteral("MsSql"),  QStringLiteral("Mysql"), QStringLiteral("Postgres"),
    };
    const QString kind = GetKindName();
    if (kindsWithOwnWriter.contains(kind))
        return QualifiedRoleClassName(kind, QStringLiteral("Writer"));
    return QStringLiteral("UUniDBWriter.TUniDBWriter");
}

std::unique_ptr<TDateFormatParser> TDBConvertObjectFactory::CreateDateFormatParser(const QString &kind)
{
    return TRttiUtil::CreateAs<TDateFormatParser>(QualifiedRoleClassName(kind, QStringLiteral("DateFormatParser")));
}
