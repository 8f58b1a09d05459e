/*
 * Builds DDL for one described table and runs it: a CREATE TABLE text (m_sql) and one CREATE INDEX
 * statement per kept index (m_extraStatements). Initialize must run first, since it makes the
 * helper every quoting step uses. BuildSql needs a table description, rewrites its NotNull list in
 * place, renders each column through the shared m_fieldInfo record, then plans indexes.
 * CreateTable runs the table statement and, only on success, each index, logging and counting
 * index failures instead of stopping. Small member functions give the base answers on types, name
 * limits and suffixes, and name cleaning and checking use the character lists filled here.
 */
#include "schema/TableCreator.h"

#include "app/AppException.h"
#include "app/DBImportSettings.h"
#include "app/Log.h"
#include "app/Logger.h"
#include "db/DBHelper.h"
#include "db/SqlExecutor.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace {

const QString CrLf = QStringLiteral("\r\n");

// Random suffixes for clashing index names run from 0 to 99.
constexpr int DuplicateSuffixRange = 100;

// Constraint and index names are written without quotes: anything but
// letters, digits, "_", "$" and "#" would make the statement invalid.
QString PlainIdentifier(QString name)
{
    for (QChar &c : name) {
        if (!c.isLetterOrNumber() && c != QLatin1Char('_') && c != QLatin1Char('$') && c != QLatin1Char('#'))
            c = QLatin1Char('_');
    }
    return name;
}

bool ContainsWithoutCase(const QStringList &names, const QString &name)
{
    return names.contains(name, Qt::CaseInsensitive);
}

} // namespace

TTableCreator::TTableCreator() : m_fieldInfo(std::make_unique<TFieldInfo>())
{
}

TTableCreator::~TTableCreator() = default;

void TTableCreator::Initialize()
{
    // The configured default type is applied after the type lists are filled, and the helper is
    // made last.
    FillDataTypes();
    FillLobTypes();
    FillNameCharLists();
    const QString configured = TDBImportSettings::Current().DefaultFieldType;
    if (!configured.isEmpty())
        m_defaultFieldType = configured;
    m_helper = CreateHelper();
}

void TTableCreator::FillNameCharLists()
{
    // CleanName deletes the removed and forbidden characters and turns separators and full-width
    // characters into "_". CheckName reports only forbidden and separator characters, so a "["
    // passes the check.
    m_removedChars = {QStringLiteral("\""), QStringLiteral("["), QStringLiteral("]")};
    m_forbiddenChars = {QStringLiteral("("), QStringLiteral(")"), QStringLiteral("'"), QStringLiteral("#"),
                        QStringLiteral("$")};
    m_separatorChars = {QStringLiteral(" "), QStringLiteral("\t"), QStringLiteral("|"), QStringLiteral("/"),
                        QStringLiteral("."), QStringLiteral(","), QStringLiteral(";"), QStringLiteral(":"),
                        QStringLiteral("-"), QStringLiteral("+"), QStringLiteral("<br/>"), QStringLiteral("<br>")};
    m_fullWidthChars = {QString(QChar(0xFF08)), QString(QChar(0xFF09))};
}

// Base answers: types and names unchanged, no table suffix, index names kept, 255-character
// limits, no auto-increment, and defaults, NOT NULL and indexes supported.
QString TTableCreator::AdjustFieldType(const QString &type) const
{
    return type;
}

QString TTableCreator::GetTableSuffix() const
{
    return QString();
}

bool TTableCreator::KeepIndexNames() const
{
    return true;
}

int TTableCreator::GetMaxTableNameLength() const
{
    return 255;
}

int TTableCreator::GetMaxFieldNameLength() const
{
    return 255;
}

QString TTableCreator::AdjustName(const QString &name) const
{
    return name;
}

bool TTableCreator::SupportsAutoIncrement() const
{
    return false;
}

bool TTableCreator::SupportsDefaultValue() const
{
    return true;
}

bool TTableCreator::SupportsNotNull() const
{
    return true;
}

bool TTableCreator::SupportsIndexes() const
{
    return true;
}

QString TTableCreator::DefaultLiteral() const
{
    // The default text was trimmed by FillFieldInfo and is escaped here as a string literal by the
    // helper.
    return m_helper->EscapeString(m_fieldInfo->DefaultValue);
}

TTableInfo &TTableCreator::RequireTableInfo() const
{
    if (!m_tableInfo)
        throw AppException(ClassName() + QStringLiteral(": no table description to build from."));
    return *m_tableInfo;
}

void TTableCreator::BuildSql()
{
    // The description is checked before any step dereferences it. PrepareNotNull comes before the
    // table text because FillFieldInfo reads the rewritten NotNull.
    RequireTableInfo();
    PrepareNotNull();
    BuildCreateTable();
    BuildIndexes();
}

bool TTableCreator::IsCharacterType(const QString &type) const
{
    // An empty type stands for the default field type, and binary words are tested first.
    // "char(10) for bit data" is not character, "clob" is (it holds no "blob"), and "integer"
    // matches neither list.
    const QString lower = type.trimmed().isEmpty() ? m_defaultFieldType.toLower() : type.toLower();
    static const QStringList binary = {"raw", "blob", "bytea", "binary", "bit data"};
    for (const QString &word : binary) {
        if (lower.contains(word))
            return false;
    }
    static const QStringList text = {"char", "clob", "text", "long", "xml", "graphic", "string", "memo"};
    for (const QString &word : text) {
        if (lower.contains(word))
            return true;
    }
    return false;
}

void TTableCreator::PrepareNotNull()
{
    TTableInfo &info = *m_tableInfo;
    // Copied before Clear, since the declared list is read while NotNull is rebuilt.
    const TNameValueList declared = info.NotNull;
    QSet<QString> ownUniqueIndex;
    for (int i = 0; i < info.Uniqueness.Count(); ++i) {
        if (!TTableInfo::IsUniqueIndexValue(info.Uniqueness.ValueAt(i)))
            continue;
        const QString columns = info.IndexColumns.Value(info.Uniqueness.Name(i));
        // Only a unique index over exactly one column counts; "A,B" has a comma and is skipped.
        if (!columns.isEmpty() && !columns.contains(QLatin1Char(',')))
            ownUniqueIndex.insert(columns);
    }
    info.NotNull.Clear();
    // Every primary-key column is NOT NULL, whatever was declared.
    for (int i = 0; i < info.PrimaryKey.Count(); ++i) {
        if (info.IsPrimaryKey(info.PrimaryKey.Name(i)))
            info.NotNull.SetValue(info.PrimaryKey.Name(i), QStringLiteral("-1"));
    }
    // A declared NOT NULL is kept where no value can be ''. Character columns
    // keep it only with their own unique index: a target that stores '' as
    // NULL would refuse a source's empty texts.
    for (int i = 0; i < declared.Count(); ++i) {
        const QString column = declared.Name(i);
        if (!declared.BoolValue(column) || info.NotNull.Contains(column))
            continue;
        // Example: "varchar(20)" declared NOT NULL loses it unless a unique index covers that
        // column alone, while "integer" keeps it.
        if (!IsCharacterType(info.FieldTypes.Value(column)) || ownUniqueIndex.contains(column))
            info.NotNull.SetValue(column, QStringLiteral("-1"));
    }
}

void TTableCreator::FillFieldInfo(const QString &name)
{
    const TTableInfo &info = *m_tableInfo;
    m_fieldInfo->Name = name;
    m_fieldInfo->FieldType = info.FieldTypes.Value(name);
    // A column without a listed type takes the default type.
    if (m_fieldInfo->FieldType.isEmpty())
        m_fieldInfo->FieldType = m_defaultFieldType;
    m_fieldInfo->NotNull = info.IsNotNull(name);
    m_fieldInfo->IsPrimaryKey = info.IsPrimaryKey(name);
    m_fieldInfo->IsIdentity = info.IsIdentity(name);
    m_fieldInfo->DefaultValue = info.Defaults.Value(name).trimmed();
}

QString TTableCreator::ColumnLine() const
{
    const TFieldInfo &field = *m_fieldInfo;
    // Each line ends in "," plus CRLF; BuildCreateTable either follows the last one with the key
    // constraint or trims that comma away.
    QString line = m_helper->QuoteName(field.Name) + QLatin1Char(' ') + AdjustFieldType(field.FieldType);
    if (!field.DefaultValue.isEmpty())
        line += GetDefaultClause();
    if (field.NotNull)
        line += QStringLiteral(" not null ");
    if (field.IsIdentity)
        line += GetIdentityClause();
    return line + QLatin1Char(',') + CrLf;
}

QString TTableCreator::PrimaryKeyConstraintName() const
{
    // Example: table "Order Lines-x" gives "pk_OrderLines_x", cut to the field-name limit.
    QString name = QStringLiteral("pk_") + m_tableInfo->Table;
    name.remove(QLatin1Char(' '));
    name.replace(QLatin1Char('-'), QLatin1Char('_'));
    return PlainIdentifier(name.left(GetMaxFieldNameLength()));
}

void TTableCreator::BuildCreateTable()
{
    const TTableInfo &info = *m_tableInfo;
    m_sql = QStringLiteral("create table ") + m_helper->QualifiedName(info.Schema, info.Table) + QStringLiteral(" (") + CrLf;
    QString primaryKey;
    for (const QString &name : info.FieldNames) {
        FillFieldInfo(name);
        m_sql += ColumnLine();
        if (m_fieldInfo->IsPrimaryKey)
            primaryKey += m_helper->QuoteName(name) + QLatin1Char(',');
    }
    // The constraint is added only when no text so far holds "PRIMARY KEY" in any case, so a
    // column line that already declares a key is not doubled. In that case the last column's
    // trailing comma separates it from the constraint.
    if (!primaryKey.isEmpty() && !m_sql.toUpper().contains(QLatin1String("PRIMARY KEY"))) {
        primaryKey.chop(1);
        m_sql += QStringLiteral("CONSTRAINT ") + PrimaryKeyConstraintName() + QStringLiteral(" PRIMARY KEY(") + primaryKey
            + QLatin1Char(')');
    } else {
        // With no constraint to add, trimming removes the last line's CRLF so its trailing comma
        // can be chopped.
        m_sql = m_sql.trimmed();
        if (m_sql.endsWith(QLatin1Char(',')))
            m_sql.chop(1);
    }
    // The closing parenthesis goes on its own line, followed by the table suffix.
    m_sql += CrLf + QLatin1Char(')') + GetTableSuffix();
}

QString TTableCreator::IndexObjectName(const QString &indexName, const QStringList &usedNames) const
{
    const QString &table = m_tableInfo->Table;
    QString name = indexName;
    // With KeepIndexNames false the table name is appended unless already at the end: "ix_city" on
    // "Cust" becomes "ix_city_Cust".
    if (!KeepIndexNames() && !name.endsWith(table, Qt::CaseInsensitive))
        name += QLatin1Char('_') + table;
    name.remove(QLatin1Char(' '));
    name = name.left(GetMaxFieldNameLength());
    name.replace(QLatin1Char('.'), QLatin1Char('_'));
    name = PlainIdentifier(name);
    // A clash, ignoring case, swaps the last three characters for "_" and a random 0 to 99, and
    // retries until the name is unused. Names of three characters or fewer are left as they are.
    if (name.size() > 3) {
        while (ContainsWithoutCase(usedNames, name)) {
            name = name.left(name.size() - 3) + QLatin1Char('_')
                + QString::number(QRandomGenerator::global()->bounded(DuplicateSuffixRange));
        }
    }
    return name;
}

QString TTableCreator::IndexTarget(const QString &indexName, const QString &schema, const QString &table) const
{
    return indexName + QStringLiteral(" on ") + m_helper->QualifiedName(schema, table);
}

QList<TTableCreator::TIndexToBuild> TTableCreator::IndexesToBuild() const
{
    const TTableInfo &info = *m_tableInfo;
    QStringList keyColumns;
    for (const QString &name : info.FieldNames) {
        if (info.IsPrimaryKey(name))
            keyColumns << name;
    }
    // Compared as sets, so an index "B,A" over key columns A and B is skipped as the key's own
    // index.
    const QSet<QString> key(keyColumns.cbegin(), keyColumns.cend());
    QList<TIndexToBuild> indexes;
    for (int i = 0; i < info.IndexColumns.Count(); ++i) {
        const QStringList columns = info.IndexColumns.ValueAt(i).split(QLatin1Char(','));
        // The primary key's constraint already brings this index.
        if (!key.isEmpty() && QSet<QString>(columns.cbegin(), columns.cend()) == key)
            continue;
        const TIndexToBuild index{info.IndexColumns.Name(i), columns,
                                  TTableInfo::IsUniqueIndexValue(info.Uniqueness.Value(info.IndexColumns.Name(i)))};
        // One index per column list (a database refuses a second one); a
        // unique one takes the place of the others.
        const auto same = std::find_if(indexes.begin(), indexes.end(),
                                       [&](const TIndexToBuild &kept) { return kept.Columns == columns; });
        if (same == indexes.end())
            indexes.append(index);
        else if (index.Unique && !same->Unique)
            *same = index;
    }
    return indexes;
}

void TTableCreator::BuildIndexes()
{
    const TTableInfo &info = *m_tableInfo;
    m_extraStatements.clear();
    // Names are made unique among this table's index statements, in the order they are built.
    QStringList usedNames;
    for (const TIndexToBuild &index : IndexesToBuild()) {
        const QString name = IndexObjectName(index.Name, usedNames);
        usedNames.append(name);
        const QString unique = index.Unique ? QStringLiteral("unique ") : QString();
        m_extraStatements.append(QStringLiteral("create ") + unique + QStringLiteral("index ")
                                 + IndexTarget(name, info.Schema, info.Table) + QStringLiteral(" (")
                                 + m_helper->JoinQuoted(index.Columns) + QLatin1Char(')'));
    }
}

void TTableCreator::CheckColumnsBeforeCreate() const
{
    // Runs after BuildSql, so a bad description is refused before any statement reaches the
    // database.
    const TTableInfo &info = *m_tableInfo;
    const QString table = m_helper->QualifiedName(info.Schema, info.Table);
    if (info.Table.trimmed().isEmpty())
        throw AppException(QStringLiteral("Can not create a table without a name."));
    if (info.FieldNames.isEmpty())
        throw AppException(QStringLiteral("Can not create table ") + table + QStringLiteral(": it has no columns."));
    QSet<QString> seen;
    for (int i = 0; i < info.FieldNames.size(); ++i) {
        const QString &name = info.FieldNames.at(i);
        if (name.trimmed().isEmpty())
            throw AppException(QStringLiteral("Can not create table ") + table + QStringLiteral(": column ")
                               + QString::number(i + 1) + QStringLiteral(" has no name."));
        // Duplicates are matched case-sensitively, so "ID" and "id" both pass.
        if (seen.contains(name))
            throw AppException(QStringLiteral("Can not create table ") + table + QStringLiteral(": duplicate column name \"")
                               + name + QStringLiteral("\"."));
        seen.insert(name);
    }
}

bool TTableCreator::Execute(const QString &sql)
{
    if (!m_sqlExecutor)
        throw AppException(ClassName() + QStringLiteral(": no SQL executor to run the statement on."));
    // Answers the executor's own result.
    return m_sqlExecutor->Execute(sql);
}

bool TTableCreator::CreateTable()
{
    // Indexes run only when the table was created, and their failures do not change the answer.
    const bool created = CreateTableWithoutIndexes();
    if (created)
        CreateIndexes();
    return created;
}

bool TTableCreator::CreateTableWithoutIndexes()
{
    BuildSql();
    CheckColumnsBeforeCreate();
    return Execute(m_sql);
}

// Runs the same build and checks but executes nothing. The copy has NotNull as BuildSql rewrote
// it, each type as AdjustFieldType gives it (the default type for blanks), and no indexes.
TTableInfo TTableCreator::PlannedTableWithoutIndexes()
{
    BuildSql();
    CheckColumnsBeforeCreate();
    TTableInfo planned = *m_tableInfo;
    for (const QString &name : planned.FieldNames) {
        FillFieldInfo(name);
        planned.FieldTypes.SetValue(name, AdjustFieldType(m_fieldInfo->FieldType));
    }
    planned.IndexColumns.Clear();
    planned.Uniqueness.Clear();
    return planned;
}

int TTableCreator::CreateIndexes()
{
    m_failedIndexStatements.clear();
    for (const QString &statement : m_extraStatements) {
        QString error;
        // Both a false answer and a thrown error count as a failure.
        try {
            if (!Execute(statement))
                error = QStringLiteral("the database reported no success");
        } catch (const std::exception &failure) {
            error = ExceptionMessage(failure);
        }
        if (error.isEmpty())
            continue;
        // An index is worth less than the table and its rows: the others
        // still run.
        m_failedIndexStatements << statement;
        TLog::GetLogger()->Error(ClassName() + QStringLiteral(".CreateIndexes, index not created: ") + statement
                                 + CrLf + error);
    }
    // The count of failed statements, 0 when every index was created; the statements stay in
    // m_failedIndexStatements until the next call.
    return static_cast<int>(m_failedIndexStatements.size());
}

QString TTableCreator::GetFullSql() const
{
    // The table statement, then each index statement, each followed by CRLF with nothing else
    // between them.
    QString text = m_sql + CrLf;
    for (const QString &statement : m_extraStatements)
        text += statement + CrLf;
    return text;
}

QString TTableCreator::CleanName(const QString &name, int maxLength) const
{
    // Example: "  [Unit Price] (USD) " loses its outer spaces, brackets and parentheses to give
    // "Unit Price USD", then becomes "Unit_Price_USD". The cut to maxLength comes after all
    // replacing.
    QString cleaned = name.trimmed();
    for (const QString &removed : m_removedChars)
        cleaned.remove(removed);
    for (const QString &forbidden : m_forbiddenChars)
        cleaned.remove(forbidden);
    for (const QString &separator : m_separatorChars)
        cleaned.replace(separator, QStringLiteral("_"));
    for (const QString &fullWidth : m_fullWidthChars)
        cleaned.replace(fullWidth, QStringLiteral("_"));
    return AdjustName(cleaned.left(maxLength));
}

QString TTableCreator::CleanTableName(const QString &name) const
{
    return CleanName(name, GetMaxTableNameLength());
}

QString TTableCreator::CleanFieldName(const QString &name) const
{
    return CleanName(name, GetMaxFieldNameLength());
}

QString TTableCreator::CheckName(const QString &name, const QString &what, int maxLength) const
{
    // Length is checked first, and an empty answer means the name passed.
    if (name.size() > maxLength)
        return what + QStringLiteral(" Name length can not > ") + QString::number(maxLength) + QLatin1Char('.');
    QString found;
    for (const QStringList *list : {&m_forbiddenChars, &m_separatorChars}) {
        for (const QString &c : *list) {
            // Every forbidden or separator character found is listed, each followed by a space.
            if (name.contains(c))
                found += c + QLatin1Char(' ');
        }
    }
    if (found.isEmpty())
        return QString();
    return what + QStringLiteral(" Name can not contain char \" ") + found + QStringLiteral(" \".");
}

QString TTableCreator::CheckTableName(const QString &name) const
{
    return CheckName(name, QStringLiteral("Table"), GetMaxTableNameLength());
}

QString TTableCreator::CheckFieldName(const QString &name) const
{
    return CheckName(name, QStringLiteral("Field"), GetMaxFieldNameLength());
}

QString TTableCreator::CheckIndexName(const QString &name) const
{
    return CheckName(name, QStringLiteral("Index"), GetMaxFieldNameLength());
}

QString TTableCreator::MakeUniqueName(const QString &name, int maxLength, int room)
{
    // With maxLength 30 and room 4, 26 characters are kept. A name of 26 or fewer gets "_1" added,
    // so "p_A_0" becomes "p_A_0_1". A longer name keeps its first 26 characters and looks at the
    // rest: "_1" becomes "_2", and anything else becomes "_1".
    const int keep = maxLength - room;
    if (name.size() <= keep)
        return name + QStringLiteral("_1");
    const QString head = name.left(keep);
    const QString tail = name.mid(keep);
    static const QRegularExpression counter(QStringLiteral("^_(\\d+)$"));
    const QRegularExpressionMatch match = counter.match(tail);
    bool isNumber = false;
    const qlonglong k = match.hasMatch() ? match.captured(1).toLongLong(&isNumber) : 0;
    if (isNumber)
        return head + QLatin1Char('_') + QString::number(k + 1);
    return head + QStringLiteral("_1");
}
