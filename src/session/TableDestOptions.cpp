/*
 * Makes a target table the destination of a conversion. It owns a schema part and a table part
 * that hold the saved settings, a destination structure, an optional planned table and the two
 * writers. The accessors forward to the parts, and SetSchema keeps both parts on the same schema.
 * A load is staged in local parts and a parsed field list before anything is taken over. AfterLoad
 * then rebuilds the structure, and ConfigWriter picks the script writer when a file is named, else
 * the database writer, which is created on first use.
 */
#include "session/TableDestOptions.h"

#include "app/AppException.h"
#include "app/MyIniFile.h"
#include "db/DBLogon.h"
#include "db/DBObjectFactory.h"
#include "db/DBObjectFactoryStore.h"
#include "db/TableInfo.h"
#include "engine/DBConvertObjectFactory.h"
#include "engine/DBConvertObjectFactoryStore.h"
#include "engine/DBWriter.h"
#include "engine/SqlWriter.h"
#include "engine/UniDBWriter.h"
#include "schema/DBTableStruct.h"
#include "schema/TableDateFormatMatcher.h"
#include "session/DestSchemaOptions.h"
#include "session/DestTableOptions.h"

namespace {

const QString DestFieldsKey = QStringLiteral("DestFields");
const QString LegacyFieldsKey = QStringLiteral("Fields");
const QString CrLf = QStringLiteral("\r\n");

// ";" when the value has one; otherwise the first of ",", "#", "*" that
// occurs in it (older files), ";" when none does.
QChar ElementSeparator(const QString &text)
{
    // ";" wins even if another candidate also appears: "a;x#y;z" splits on ";" and keeps "#"
    // inside the element.
    if (text.contains(QLatin1Char(';')))
        return QLatin1Char(';');
    for (const QChar candidate : {QLatin1Char(','), QLatin1Char('#'), QLatin1Char('*')}) {
        if (text.contains(candidate))
            return candidate;
    }
    return QLatin1Char(';');
}

QString Lines(const QStringList &lines)
{
    return lines.join(CrLf);
}

} // namespace

TTableDestOptions::TTableDestOptions()
    : m_schemaOptions(std::make_unique<TDestSchemaOptions>()),
      m_tableOptions(std::make_unique<TDestTableOptions>()),
      m_struct(std::make_unique<TDBTableStruct>()),
      m_sqlWriter(std::make_unique<TSqlWriter>())
{
    // The matcher is given this object's own structure, so it is set up after m_struct exists.
    SetDateFormatMatcher(std::make_unique<TTableDateFormatMatcher>(m_struct.get()));
    // Goes through SetSchema so the table part gets the same default schema as the schema part.
    SetSchema(TDestSchemaOptions::DefaultTargetSchema());
}

TTableDestOptions::~TTableDestOptions() = default;

QString TTableDestOptions::Schema() const
{
    return m_schemaOptions->Schema();
}

void TTableDestOptions::SetSchema(const QString &schema)
{
    m_schemaOptions->SetSchema(schema);
    m_tableOptions->SetSchema(schema);
}

QString TTableDestOptions::Table() const
{
    return m_tableOptions->Table();
}

void TTableDestOptions::SetTable(const QString &table)
{
    m_tableOptions->SetTable(table);
}

QString TTableDestOptions::LoadType() const
{
    return m_tableOptions->LoadType();
}

void TTableDestOptions::SetLoadType(const QString &loadType)
{
    m_tableOptions->SetLoadType(loadType);
}

QString TTableDestOptions::UpdateKey() const
{
    return m_tableOptions->UpdateKey();
}

void TTableDestOptions::SetUpdateKey(const QString &key)
{
    m_tableOptions->SetUpdateKey(key);
}

QString TTableDestOptions::SaveToSqlFile() const
{
    return m_tableOptions->SaveToSqlFile();
}

void TTableDestOptions::SetSaveToSqlFile(const QString &fileName)
{
    m_tableOptions->SetSaveToSqlFile(fileName);
}

QString TTableDestOptions::SqlToSqlEncoding() const
{
    return m_tableOptions->SqlToSqlEncoding();
}

void TTableDestOptions::SetSqlToSqlEncoding(const QString &encoding)
{
    m_tableOptions->SetSqlToSqlEncoding(encoding);
}

const TTableStruct *TTableDestOptions::GetDestStruct() const
{
    return m_struct.get();
}

QString TTableDestOptions::DestFieldsText() const
{
    QStringList entries;
    for (int i = 0; i < FieldCount(); ++i) {
        const QString name = FieldName(i);
        // One entry per field, as name;database type;format;NULLIF. A field ID with type INTEGER,
        // no format and no NULLIF gives "ID;INTEGER;;".
        entries << QStringList{name, m_struct->DBTypes.Value(name), FieldFormat(i), FieldNullIf(i)}.join(QLatin1Char(';'));
    }
    return entries.join(QLatin1Char('|'));
}

QList<TDestItemInfo> TTableDestOptions::ParseDestFields(const QString &text, const QString &key)
{
    QList<TDestItemInfo> fields;
    const QChar separator = ElementSeparator(text);
    // Splitting an empty text still yields one empty entry, which would raise; LoadFromFile skips
    // parsing when the value is empty.
    const QStringList entries = text.split(QLatin1Char('|'));
    for (int i = 0; i < entries.size(); ++i) {
        const QStringList elements = entries.at(i).split(separator);
        // "ID;INTEGER" has two elements, so it raises with its 1-based entry number, for example
        // entry 1.
        if (elements.size() < 3)
            throw AppException(QStringLiteral("TTableDestOptions.LoadFromFile, Parse Fields Error.") + CrLf
                               + QStringLiteral("Key \"%1\", entry %2: \"%3\"").arg(key).arg(i + 1).arg(entries.at(i)));
        TDestItemInfo info;
        info.Name = elements.at(0);
        // With three elements the entry has no format: "ID;INTEGER;NULL" sets NullIf to "NULL".
        // "D;DATE;yyyy-mm-dd;" sets Format and an empty NullIf. The type element is never read,
        // and elements past the fourth are ignored.
        if (elements.size() == 3) {
            info.NullIf = elements.at(2);
        } else {
            info.Format = elements.at(2);
            info.NullIf = elements.at(3);
        }
        fields << info;
    }
    return fields;
}

void TTableDestOptions::SaveToFile(TMyIniFile &file, const QString &section)
{
    m_schemaOptions->SaveToFile(file, section);
    m_tableOptions->SaveToFile(file, section);
    file.WriteString(section, DestFieldsKey, DestFieldsText());
}

void TTableDestOptions::LoadFromFile(TMyIniFile &file, const QString &section)
{
    // The schema and table parts are loaded into locals, and the table part starts as a copy of
    // the current one.
    TDestSchemaOptions schema;
    schema.LoadFromFile(file, section);
    TDestTableOptions table;
    table.Assign(*m_tableOptions);
    table.LoadFromFile(file, section);
    // The staged table part takes the schema just loaded, as SetSchema would.
    table.SetSchema(schema.Schema());
    // The older key only stands in for a missing one, as for the schema.
    const QString fieldsKey = file.ValueExists(section, DestFieldsKey) ? DestFieldsKey : LegacyFieldsKey;
    const QString fieldsText = file.ReadString(section, fieldsKey, QString());
    // The fields are parsed before any assignment, so a malformed list throws while every part is
    // still unchanged.
    const QList<TDestItemInfo> fields = fieldsText.isEmpty() ? QList<TDestItemInfo>() : ParseDestFields(fieldsText, fieldsKey);

    m_schemaOptions->Assign(schema);
    m_tableOptions->Assign(table);
    // An empty or missing fields value keeps the current mapping, even though the schema and table
    // parts were already taken over.
    if (fieldsText.isEmpty())
        return;
    ClearFields();
    for (const TDestItemInfo &field : fields)
        AddFieldWithoutDateCheck(field);
}

bool TTableDestOptions::Equals(const TDataConvertModel &other) const
{
    const auto *dest = dynamic_cast<const TTableDestOptions *>(&other);
    // The cast guards the dereference of the other object's parts; the base comparison gets the
    // same object.
    return dest && m_schemaOptions->Equals(*dest->m_schemaOptions) && m_tableOptions->Equals(*dest->m_tableOptions)
        && TDestOptions::Equals(other);
}

void TTableDestOptions::AfterLoad()
{
    // Cleared first, so a blank table name leaves an empty structure instead of the previous
    // table's.
    m_struct->Clear();
    m_struct->SetFactory(DBObjectFactoryStore::DestDBObjectFactory());
    const QString table = GetItemName();
    if (table.isEmpty())
        return;
    m_struct->Schema = Schema().trimmed();
    m_struct->Table = table;
    m_struct->LoadType = m_tableOptions->EffectiveLoadType();
    m_struct->UpdateKey = UpdateKey();
    // A plan is used only when it is for the same table name; otherwise the structure is read
    // through the target factory.
    if (m_plannedTable && m_plannedTable->Table == table)
        m_struct->FillFromPlan(*m_plannedTable);
    else
        m_struct->FillStruct();
    // Field names, date formats and NULLIFs are copied only when a field mapping exists.
    if (DestFieldNames().isEmpty())
        return;
    m_struct->SetFieldNames(DestFieldNames());
    m_struct->DateFormats = DateFormats();
    m_struct->NullIfs = NullIfs();
}

void TTableDestOptions::SetPlannedTable(const TTableInfo *planned)
{
    // The planned table is kept as a copy; null clears it.
    m_plannedTable = planned ? std::make_unique<TTableInfo>(*planned) : nullptr;
}

QString TTableDestOptions::Describe() const
{
    return TDestOptions::Describe() + CrLf + QStringLiteral("Dest Selected Field Type:") + CrLf
        + Lines(m_struct->GetDataTypeNames().ToLines()) + CrLf + QStringLiteral("Dest All Field DB Type:") + CrLf
        + Lines(m_struct->DBTypes.ToLines());
}

void TTableDestOptions::CreateDBWriter()
{
    TDBConvertObjectFactory *factory = DBConvertObjectFactoryStore::DestConvertObjectFactory();
    if (!factory)
        throw AppException(QStringLiteral("TTableDestOptions.ConfigWriter, there is no target database to write to."));
    m_dbWriter = factory->CreateWriterAs<TDBWriter, TUniDBWriter>();
}

void TTableDestOptions::ConfigWriter()
{
    // A named script file takes precedence, and the database writer is then neither created nor
    // configured.
    if (!SaveToSqlFile().isEmpty()) {
        m_sqlWriter->SetFileName(SaveToSqlFile());
        m_sqlWriter->SetEncoding(SqlToSqlEncoding());
        m_sqlWriter->SetTableStruct(m_struct.get());
        SetCurrentWriter(m_sqlWriter.get());
        return;
    }
    // The database writer is created once and reused by later ConfigWriter calls.
    if (!m_dbWriter)
        CreateDBWriter();
    m_dbWriter->SetTableStruct(m_struct.get());
    SetCurrentWriter(m_dbWriter.get());
}

bool TTableDestOptions::NeedsDataTransfer() const
{
    // Every load type except exactly "Struct Only" moves data; the comparison is case-sensitive.
    return LoadType() != QLatin1String("Struct Only");
}

QString TTableDestOptions::GetItemDescription() const
{
    TDBObjectFactory *factory = DBObjectFactoryStore::DestDBObjectFactory();
    const QString logon = factory && factory->GetLogon() ? factory->GetLogon()->GetDisplayName() : QString();
    const QString schema = Schema().trimmed();
    // Logon "u@h:1:db", schema "HR" and table "EMP" give "DB: u@h:1:db, Table: HR.EMP". An empty
    // schema drops "HR." entirely.
    return QStringLiteral("DB: ") + logon + QStringLiteral(", Table: ")
        + (schema.isEmpty() ? QString() : schema + QLatin1Char('.')) + GetItemName();
}

QString TTableDestOptions::GetItemName() const
{
    return Table().trimmed();
}

void TTableDestOptions::MapAllFields()
{
    // Mapping twice must not list every field twice.
    ClearFields();
    // Each name of the structure's SourceFieldNames becomes a field with the auto-detect type and
    // an empty format.
    const QStringList names = m_struct->SourceFieldNames.Items();
    for (const QString &name : names)
        AddField(TDestItemInfo{name, TTableStruct::AutoDetect(), QString(), false});
}
