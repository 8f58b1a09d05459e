/*
 * Persists the target table of a one-item destination, storing the load type as its index in
 * NumberedLoadTypes and the update key only for load types that use it. Saving first turns an
 * empty load type into "Replace", and Equals compares effective load types, so an unset group and
 * an explicit "Replace" group are equal. Loading reads the table and the load type number before
 * assigning either, so a number that raises leaves both unchanged; "Table" is read when
 * "DestTable" is absent.
 */
#include "session/DestTableOptions.h"

#include "app/MyIniFile.h"
#include "session/SessionKeys.h"

namespace {

const QString DestTableKey = QStringLiteral("DestTable");
const QString LegacyTableKey = QStringLiteral("Table");
const QString LoadTypeKey = QStringLiteral("LoadType");
const QString UpdateKeyKey = QStringLiteral("UpdateKey");
const QString SaveToSqlFileKey = QStringLiteral("SaveToSqlFile");
const QString SqlToSqlEncodingKey = QStringLiteral("SqlToSqlEncoding");

} // namespace

const QStringList &TDestTableOptions::NumberedLoadTypes()
{
    // The position is the stored number: Append 0, Replace 1, Update 2, Upsert 3; "Struct Only"
    // has none.
    static const QStringList types = {QStringLiteral("Append"), QStringLiteral("Replace"), QStringLiteral("Update"),
                                      QStringLiteral("Upsert")};
    return types;
}

bool TDestTableOptions::UsesUpdateKey(const QString &loadType)
{
    return loadType == QLatin1String("Update") || loadType == QLatin1String("Upsert");
}

QString TDestTableOptions::EffectiveLoadType() const
{
    return m_loadType.isEmpty() ? QStringLiteral("Replace") : m_loadType;
}

void TDestTableOptions::SaveToFile(TMyIniFile &file, const QString &section)
{
    m_loadType = EffectiveLoadType();
    file.WriteString(section, DestTableKey, m_table);
    // "Struct Only" or any other unnumbered type finds no index, so the key is deleted, and a
    // later load keeps whatever load type the object already has.
    const qsizetype number = NumberedLoadTypes().indexOf(m_loadType);
    if (number >= 0)
        file.WriteInteger(section, LoadTypeKey, static_cast<int>(number));
    else
        file.DeleteKey(section, LoadTypeKey);
    if (UsesUpdateKey(m_loadType))
        file.WriteString(section, UpdateKeyKey, m_updateKey);
    else
        file.DeleteKey(section, UpdateKeyKey);
    file.WriteString(section, SaveToSqlFileKey, m_saveToSqlFile);
    file.WriteString(section, SqlToSqlEncodingKey, m_sqlToSqlEncoding);
}

void TDestTableOptions::LoadFromFile(TMyIniFile &file, const QString &section)
{
    const QString tableKey = file.ValueExists(section, DestTableKey) ? DestTableKey : LegacyTableKey;
    const QString table = file.ReadString(section, tableKey, QString());
    const qint64 number = SessionKeys::ReadInteger(file, section, LoadTypeKey, -1);
    QString loadType = m_loadType;
    if (number >= 0 && number < NumberedLoadTypes().size())
        loadType = NumberedLoadTypes().at(static_cast<int>(number));
    m_table = table;
    m_loadType = loadType;
    // Read whatever the load type, so a file value stays even under "Append", where Equals ignores
    // it.
    m_updateKey = file.ReadString(section, UpdateKeyKey, QString());
    m_saveToSqlFile = file.ReadString(section, SaveToSqlFileKey, QString());
    m_sqlToSqlEncoding = file.ReadString(section, SqlToSqlEncodingKey, QString());
}

bool TDestTableOptions::Equals(const TDataConvertModel &other) const
{
    const auto *table = dynamic_cast<const TDestTableOptions *>(&other);
    if (!table)
        return false;
    const QString loadType = EffectiveLoadType();
    // The key is kept only for the load types that use it.
    const bool keysEqual = !UsesUpdateKey(loadType) || table->m_updateKey == m_updateKey;
    return table->m_table == m_table && table->EffectiveLoadType() == loadType && keysEqual
        && table->m_saveToSqlFile == m_saveToSqlFile && table->m_sqlToSqlEncoding == m_sqlToSqlEncoding;
}

void TDestTableOptions::Assign(const TDestTableOptions &other)
{
    // The schema is copied too, though it is neither saved nor compared.
    m_schema = other.m_schema;
    m_table = other.m_table;
    m_loadType = other.m_loadType;
    m_updateKey = other.m_updateKey;
    m_saveToSqlFile = other.m_saveToSqlFile;
    m_sqlToSqlEncoding = other.m_sqlToSqlEncoding;
}
