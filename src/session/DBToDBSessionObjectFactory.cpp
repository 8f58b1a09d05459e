/*
 * Concrete factory for database-to-database sessions; its constructor runs the base Initialize,
 * which fills four extension kinds, their file settings and the source and destination role
 * tables. Each role row is added to the base tables. When its base name is one of the option
 * classes listed here, that class is also registered with the runtime type registry under its
 * qualified name, so the base factory can create it. Item-map column options are created directly,
 * and only for the TableSet type.
 */
#include "session/DBToDBSessionObjectFactory.h"

#include "app/AppException.h"
#include "app/RttiUtil.h"
#include "session/QuerySourceOptions.h"
#include "session/SchemaChoiceOptions.h"
#include "session/SchemaContainOptions.h"
#include "session/TableDestOptions.h"
#include "session/TableItemMapDestColumnOptions.h"
#include "session/TableItemMapSourceColumnOptions.h"
#include "session/TableSourceOptions.h"

#include <functional>

namespace {

// The option classes this layer builds; the wizard's controllers and
// control bundles join the same tables when the wizard layer registers them.
const QHash<QString, std::function<void(const QString &)>> &OptionClasses()
{
    // The table is keyed by base name, and each entry registers its class under the name it is
    // given. Being static, it is built once on first use.
    static const QHash<QString, std::function<void(const QString &)>> classes = {
        {QStringLiteral("TableSourceOptions"), [](const QString &name) { TRttiUtil::RegisterType<TTableSourceOptions>(name); }},
        {QStringLiteral("QuerySourceOptions"), [](const QString &name) { TRttiUtil::RegisterType<TQuerySourceOptions>(name); }},
        {QStringLiteral("SchemaChoiceOptions"), [](const QString &name) { TRttiUtil::RegisterType<TSchemaChoiceOptions>(name); }},
        {QStringLiteral("TableDestOptions"), [](const QString &name) { TRttiUtil::RegisterType<TTableDestOptions>(name); }},
        {QStringLiteral("SchemaContainOptions"), [](const QString &name) { TRttiUtil::RegisterType<TSchemaContainOptions>(name); }},
    };
    return classes;
}

void RegisterOptionClass(const QString &baseName)
{
    const auto registration = OptionClasses().constFind(baseName);
    // Base names not in the table, such as UI packages and controllers, register nothing here.
    if (registration != OptionClasses().cend())
        (*registration)(TConvertSessionObjectFactory::QualifiedClassName(baseName));
}

} // namespace

TDBToDBSessionObjectFactory::TDBToDBSessionObjectFactory()
{
    Initialize();
}

void TDBToDBSessionObjectFactory::FillKinds()
{
    // Extensions include the leading dot, as ConvertTypeOfExt and OpenSession expect.
    AddKind(QStringLiteral(".uld"), QStringLiteral("TableToTable"));
    AddKind(QStringLiteral(".ulq"), QStringLiteral("QueryToTable"));
    AddKind(QStringLiteral(".uls"), QStringLiteral("TableSetToTable"));
    AddKind(QStringLiteral(".ula"), QStringLiteral("TableSetToTableSet"));
}

void TDBToDBSessionObjectFactory::FillFileSettings()
{
    const QString load = QStringLiteral("Load");
    // Each of the four convert types added in FillKinds gets one setting, and all four share the
    // "Load" value.
    AddFileSetting(QStringLiteral("TableToTable"),
                   {QStringLiteral("TableSessions"), QStringLiteral("Import From Table Session(*.uld)|*.uld"),
                    QStringLiteral("uld"), load});
    AddFileSetting(QStringLiteral("QueryToTable"),
                   {QStringLiteral("QuerySessions"), QStringLiteral("Import From Query Session(*.ulq)|*.ulq"),
                    QStringLiteral("ulq"), load});
    AddFileSetting(QStringLiteral("TableSetToTableSet"),
                   {QStringLiteral("AllSessions"), QStringLiteral("Batch Table Import Session(*.ula)|*.ula"),
                    QStringLiteral("ula"), load});
    AddFileSetting(QStringLiteral("TableSetToTable"),
                   {QStringLiteral("SimilarTablesSessions"),
                    QStringLiteral("Similar Tables To 1 Table Import Session(*.uls)|*.uls"), QStringLiteral("uls"), load});
}

void TDBToDBSessionObjectFactory::AddSourceRoleClass(const QString &type, const QString &role, const QString &baseName)
{
    AddSourceRole(type, role, baseName);
    // Registration runs for every row, so a base name used by several rows, such as
    // TableSourceOptions for "Table_Origin" and "Table", is registered more than once.
    RegisterOptionClass(baseName);
}

void TDBToDBSessionObjectFactory::AddDestRoleClass(const QString &type, const QString &role, const QString &baseName)
{
    AddDestRole(type, role, baseName);
    RegisterOptionClass(baseName);
}

void TDBToDBSessionObjectFactory::FillRoleTables()
{
    struct TRow
    {
        const char *type;
        const char *role;
        const char *baseName;
    };
    // Each row is item type, role and base name. Item types are lower-cased when added, so
    // "Table_Origin" is found by looking up "table_origin".
    static const TRow sourceRows[] = {
        {"Table_Origin", "SourceUIPackage", "TableSourceUIPackage"},
        {"Table_Origin", "SourceOptions", "TableSourceOptions"},
        {"Table_Origin", "SourceController", "TableSourceController"},
        {"Query_Origin", "SourceUIPackage", "QuerySourceUIPackage"},
        {"Query_Origin", "SourceOptions", "QuerySourceOptions"},
        {"Query_Origin", "SourceController", "QuerySourceController"},
        {"Table", "SourceUIPackage", "ShowDataSourceUIPackage"},
        {"Table", "SourceOptions", "TableSourceOptions"},
        {"Table", "SourceController", "ShowDataSourceController"},
        {"Query", "SourceUIPackage", "ShowDataSourceUIPackage"},
        {"Query", "SourceOptions", "QuerySourceOptions"},
        {"Query", "SourceController", "ShowDataSourceController"},
        {"Table", "SourceSetChoiceUIPackage", "SchemaChoiceUIPackage"},
        {"Table", "SourceSetChoiceOptions", "SchemaChoiceOptions"},
        {"Table", "SourceSetChoiceController", "SchemaChoiceController"},
    };
    static const TRow destRows[] = {
        {"Table", "DestUIPackage", "TableDestUIPackage"},
        {"Table", "DestOptions", "TableDestOptions"},
        {"Table", "DestController", "TableDestController"},
        {"Table", "DestSetContainUIPackage", "SchemaContainUIPackage"},
        {"Table", "DestSetContainOptions", "SchemaContainOptions"},
        {"Table", "DestSetContainController", "SchemaContainController"},
    };
    for (const TRow &row : sourceRows)
        AddSourceRoleClass(QString::fromLatin1(row.type), QString::fromLatin1(row.role), QString::fromLatin1(row.baseName));
    // Destination rows go through the same path, registering TableDestOptions and
    // SchemaContainOptions.
    for (const TRow &row : destRows)
        AddDestRoleClass(QString::fromLatin1(row.type), QString::fromLatin1(row.role), QString::fromLatin1(row.baseName));
}

std::unique_ptr<TItemMapSourceColumnOptions>
TDBToDBSessionObjectFactory::NewItemMapSourceColumnOptions(const QString &sourceType)
{
    // The comparison is exact and case-sensitive; any other source type raises a message naming
    // it.
    if (sourceType != QLatin1String("TableSet"))
        throw AppException(QStringLiteral("TDBToDBSessionObjectFactory.NewItemMapSourceColumnOptions Error SourceType: ")
                           + sourceType);
    return std::make_unique<TTableItemMapSourceColumnOptions>();
}

std::unique_ptr<TItemMapDestColumnOptions> TDBToDBSessionObjectFactory::NewItemMapDestColumnOptions(const QString &destType)
{
    // Only "TableSet" is accepted, matching the source-column case above.
    if (destType != QLatin1String("TableSet"))
        throw AppException(QStringLiteral("TDBToDBSessionObjectFactory.NewItemMapDestColumnOptions Error DestType: ")
                           + destType);
    return std::make_unique<TTableItemMapDestColumnOptions>();
}
