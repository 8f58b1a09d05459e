/*
 * Holds the schema and the views flag of a source schema part. It saves them to ini keys and, on
 * load, takes the current key, else the legacy key, else the schema found at construction.
 * ItemNames follows Schema and ShowViews only when RefreshItemNames runs, which the constructor
 * and LoadFromFile do after setting them.
 */
#include "session/SourceSchemaOptions.h"

#include "app/MyIniFile.h"
#include "db/DBDictionary.h"
#include "session/SessionKeys.h"
#include "session/SourceSide.h"

namespace {

const QString SourceSchemaKey = QStringLiteral("SourceSchema");
const QString LegacySchemaKey = QStringLiteral("Schema");
const QString ShowViewsKey = QStringLiteral("ShowViews");

} // namespace

// The default is taken once, from the source side at construction; a later logon does not change
// it.
TSourceSchemaOptions::TSourceSchemaOptions() : m_defaultSchema(SourceSide::CurrentOrDefaultSchema())
{
    Schema = m_defaultSchema;
    RefreshItemNames();
}

void TSourceSchemaOptions::RefreshItemNames()
{
    QStringList names;
    if (TDBDictionary *dictionary = SourceSide::ConnectedDictionary()) {
        names = dictionary->GetTables(Schema);
        if (ShowViews)
            names += dictionary->GetViews(Schema);
    }
    ItemNames = names;
}

void TSourceSchemaOptions::SaveToFile(TMyIniFile &file, const QString &section)
{
    file.WriteString(section, SourceSchemaKey, Schema);
    file.WriteBool(section, ShowViewsKey, ShowViews);
}

void TSourceSchemaOptions::LoadFromFile(TMyIniFile &file, const QString &section)
{
    ReadKeys(file, section)();
    // Runs after the keys are applied, so the names belong to the loaded schema and views flag.
    RefreshItemNames();
}

std::function<void()> TSourceSchemaOptions::ReadKeys(const TMyIniFile &file, const QString &section)
{
    QString schema = m_defaultSchema;
    // A present "SourceSchema" wins even when its value is empty. A file with only "Schema=HR"
    // loads HR, and a file with neither key loads m_defaultSchema.
    if (file.ValueExists(section, SourceSchemaKey))
        schema = file.ReadString(section, SourceSchemaKey, QString());
    else if (file.ValueExists(section, LegacySchemaKey))
        schema = file.ReadString(section, LegacySchemaKey, QString());
    const bool showViews = SessionKeys::ReadBool(file, section, ShowViewsKey, false);
    return [this, schema, showViews] {
        Schema = schema;
        ShowViews = showViews;
    };
}

bool TSourceSchemaOptions::Equals(const TDataConvertModel &other) const
{
    const auto *schema = dynamic_cast<const TSourceSchemaOptions *>(&other);
    return schema && schema->Schema == Schema && schema->ShowViews == ShowViews;
}
