/*
 * Builds the reader's description and its rejected-row path from the fields set on it. Neither of
 * them touches the database.
 */
#include "engine/DBReader.h"

#include "app/FileUtil.h"
#include "app/Log.h"
#include "app/Logger.h"

QString TDBReader::GetSourceDescription() const
{
    // Any item type other than exactly "Table" (case-sensitive) is described by its SQL text.
    if (ItemType != QLatin1String("Table"))
        return QStringLiteral("From Query: ") + SqlText;
    if (SchemaName.isEmpty())
        return QStringLiteral("From Table: ") + TableName;
    return QStringLiteral("From Table: ") + SchemaName + QLatin1Char('.') + TableName;
}

QString TDBReader::GetBadFileName() const
{
    const QString folder = FileUtil::DocumentsFolder() + QStringLiteral("/Lumenbridge");
    try {
        FileUtil::ForceFolders(folder);
    } catch (const std::exception &error) {
        // The conversion goes on; the rejected-row file reports each row it
        // cannot keep.
        TLog::GetLogger()->Error(QStringLiteral("Cannot create the rejected-row folder: ") +
                                 QString::fromUtf8(error.what()));
    }
    // E.g. table "Orders" gives <documents>/Lumenbridge/orders_bad.csv. The schema is not part of
    // the name, so same-named tables of two schemas share one file.
    return folder + QLatin1Char('/') + FileUtil::SafeFileName(TableName.toLower()) + QStringLiteral("_bad.csv");
}
