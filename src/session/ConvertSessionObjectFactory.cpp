/*
 * Implements the shared part of the session factory. Tables filled by a subclass map file
 * extensions to convert types, convert types to file settings, and, per role name, item types to
 * class base names. A session is opened by reading its kind from the file or, failing that, from
 * the extension, and is then built with groups chosen by the kind's 1-to-1, N-to-1 or N-to-N
 * shape. Role objects are created through the runtime type registry by qualified class name, so a
 * role's class must be registered under that name before it is requested.
 */
#include "session/ConvertSessionObjectFactory.h"

#include "app/AppException.h"
#include "app/ConvertGlobalStore.h"
#include "app/RttiUtil.h"
#include "engine/ConvertSessionExecutor.h"
#include "engine/LogConvertOutputer.h"
#include "session/1ItemDestSetOptions.h"
#include "session/1ItemSourceSetOptions.h"
#include "session/1To1ItemMapOptions.h"
#include "session/ConvertSession.h"
#include "session/ConvertTypeOptions.h"
#include "session/DestOptions.h"
#include "session/DestSetContainOptions.h"
#include "session/NItemDestSetOptions.h"
#include "session/NItemSourceSetOptions.h"
#include "session/NTo1ItemMapOptions.h"
#include "session/NToNItemMapOptions.h"
#include "session/SessionFileReader.h"
#include "session/SourceOptions.h"
#include "session/SourceSetChoiceOptions.h"

#include <QFileInfo>

TConvertSessionObjectFactory::TConvertSessionObjectFactory() = default;

TConvertSessionObjectFactory::~TConvertSessionObjectFactory() = default;

void TConvertSessionObjectFactory::Initialize()
{
    // The four fill steps are pure virtual here, so they reach the subclass only when this is
    // called from the subclass, as the DBToDB factory does in its constructor.
    FillKinds();
    FillFileSettings();
    FillFormClasses();
    FillRoleTables();
}

TConvertSessionObjectFactory &TConvertSessionObjectFactory::Current()
{
    // The globally stored factory must be of this class; a factory of any other type counts as
    // none.
    auto *factory = dynamic_cast<TConvertSessionObjectFactory *>(ConvertGlobalStore::SessionObjectFactory());
    if (!factory)
        throw AppException(QStringLiteral("No session object factory is installed."));
    return *factory;
}

void TConvertSessionObjectFactory::AddKind(const QString &extension, const QString &convertType)
{
    m_kindTable.SetValue(extension, convertType);
}

void TConvertSessionObjectFactory::AddFileSetting(const QString &convertType, const TSessionFileSetting &setting)
{
    // QHash::insert replaces any earlier setting for the same convert type.
    m_fileSettings.insert(convertType, setting);
}

void TConvertSessionObjectFactory::AddSourceRole(const QString &sourceType, const QString &role, const QString &baseName)
{
    // Item types are stored lower-cased to match LookupType, which lower-cases the type being
    // looked up. Indexing by role creates that role's list on first use.
    m_sourceRoles[role].SetValue(sourceType.toLower(), baseName);
}

void TConvertSessionObjectFactory::AddDestRole(const QString &destType, const QString &role, const QString &baseName)
{
    m_destRoles[role].SetValue(destType.toLower(), baseName);
}

bool TConvertSessionObjectFactory::IsSessionFile(const QString &fileName) const
{
    const QString name = QFileInfo(fileName).fileName();
    for (const QString &extension : m_kindTable.Names()) {
        // Matching is case-sensitive here, unlike ConvertTypeOfExt. The name must also be longer
        // than the extension, so a file named only ".uld" is not a session file.
        if (name.endsWith(extension) && name.size() > extension.size())
            return true;
    }
    return false;
}

std::unique_ptr<TConvertSession> TConvertSessionObjectFactory::OpenSession(const QString &fileName)
{
    if (!QFileInfo(fileName).isFile())
        throw AppException(QStringLiteral("Can not load the session file \"%1\": the file does not exist.").arg(fileName));
    // A null result means the file names no kind.
    std::unique_ptr<TConvertTypeOptions> kind = SessionFileReader::ReadKindFromFile(fileName);
    if (!kind) {
        const QString extension = QLatin1Char('.') + QFileInfo(fileName).suffix();
        const QString convertType = ConvertTypeOfExt(extension);
        if (convertType.isEmpty())
            throw AppException(QStringLiteral("Can not load the session file \"%1\": it names no session kind (no "
                                              "section with \"SourceType\" and \"DestType\"), and no session kind "
                                              "uses the extension \"%2\".")
                                   .arg(fileName, extension));
        kind = std::make_unique<TConvertTypeOptions>();
        // FromConvertType splits the type into item types; for example, "QueryToTable" gives
        // source "Query" and destination "Table".
        kind->FromConvertType(convertType);
    }
    std::unique_ptr<TConvertSession> session = NewSession(*kind);
    // LoadFromFile checks the file again and wraps any load error with the file name.
    session->LoadFromFile(fileName);
    return session;
}

std::unique_ptr<TConvertSessionExecutor> TConvertSessionObjectFactory::NewExecutor()
{
    return std::make_unique<TConvertSessionExecutor>();
}

// The session file name is ignored; only the log file name reaches the outputer.
std::unique_ptr<TLogConvertOutputer> TConvertSessionObjectFactory::NewLogOutputer(const QString &,
                                                                                 const QString &logFileName)
{
    return std::make_unique<TLogConvertOutputer>(logFileName);
}

std::unique_ptr<TConvertSession> TConvertSessionObjectFactory::NewSession(const TConvertTypeOptions &kind)
{
    // The session receives its own copy of the kind. An unknown convert type gets a
    // default-constructed file setting, because QHash::value returns one for missing keys.
    auto session = std::make_unique<TConvertSession>(TConvertTypeOptions::CopyOf(kind), *this);
    session->ApplyFileSetting(GetFileSetting(kind.ConvertType));
    return session;
}

TSessionFileSetting TConvertSessionObjectFactory::GetFileSetting(const QString &convertType) const
{
    return m_fileSettings.value(convertType);
}

QString TConvertSessionObjectFactory::ConvertTypeOfExt(const QString &extension) const
{
    for (int i = 0; i < m_kindTable.Count(); ++i) {
        // Comparison is case-insensitive and the first match wins, so ".ULD" finds the ".uld"
        // entry.
        if (m_kindTable.Name(i).compare(extension, Qt::CaseInsensitive) == 0)
            return m_kindTable.ValueAt(i);
    }
    return QString();
}

bool TConvertSessionObjectFactory::IsFileType(const QString &type)
{
    // This is an exact, case-sensitive match against the listed types.
    static const QStringList fileTypes = {"Txt", "Csv", "Tsv", "Ini", "Excel", "Xml", "Json", "Rdf"};
    return fileTypes.contains(type);
}

void TConvertSessionObjectFactory::RaiseKindError(const char *operation, const TConvertTypeOptions &kind)
{
    throw AppException(QStringLiteral("TConvertSessionObjectFactory.") + QLatin1String(operation)
                       + QStringLiteral(" Error ConvertTypeOptions: ") + kind.DescribeKind());
}

std::unique_ptr<TSourceSetOptions> TConvertSessionObjectFactory::NewSourceSetOptions(const TConvertTypeOptions &kind)
{
    // The base name drops "Set", so "TableSet" gives "Table". A 1-to-1 kind uses the full source
    // type instead.
    const QString base = TConvertTypeOptions::SetBaseName(kind.SourceType);
    if (kind.Is1To1())
        return std::make_unique<T1ItemSourceSetOptions>(kind.SourceType);
    if (kind.IsNTo1())
        return std::make_unique<TNItemSourceSetOptions>(base, QStringLiteral("SetTypeNTo1"));
    if (kind.IsNToN())
        return std::make_unique<TNItemSourceSetOptions>(base, QStringLiteral("SetTypeNToN"));
    // RaiseKindError never returns, so no return value is needed. The only shape that reaches it
    // is a non-set source with a set destination.
    RaiseKindError("NewSourceSetOptions", kind);
}

std::unique_ptr<TDestSetOptions> TConvertSessionObjectFactory::NewDestSetOptions(const TConvertTypeOptions &kind)
{
    // 1-to-1 and N-to-1 kinds both write a single destination item.
    if (kind.Is1To1() || kind.IsNTo1())
        return std::make_unique<T1ItemDestSetOptions>(kind.DestType);
    if (kind.IsNToN())
        return std::make_unique<TNItemDestSetOptions>(TConvertTypeOptions::SetBaseName(kind.DestType));
    RaiseKindError("NewDestSetOptions", kind);
}

std::unique_ptr<TItemMapOptions> TConvertSessionObjectFactory::NewItemMapOptions(const TConvertTypeOptions &kind)
{
    if (kind.Is1To1())
        return std::make_unique<T1To1ItemMapOptions>();
    if (kind.IsNTo1())
        return std::make_unique<TNTo1ItemMapOptions>();
    if (kind.IsNToN())
        return std::make_unique<TNToNItemMapOptions>(kind);
    RaiseKindError("NewItemMapOptions", kind);
}

QString TConvertSessionObjectFactory::QualifiedClassName(const QString &baseName)
{
    // For example, "TableSourceOptions" becomes "UTableSourceOptions.TTableSourceOptions".
    return QLatin1Char('U') + baseName + QStringLiteral(".T") + baseName;
}

QString TConvertSessionObjectFactory::LookupType(const QString &type)
{
    // Csv and Tsv share the "txt" entries; any other type is only lower-cased, so "Table" becomes
    // "table".
    if (type.compare(QLatin1String("Csv"), Qt::CaseInsensitive) == 0
        || type.compare(QLatin1String("Tsv"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("txt");
    return type.toLower();
}

QString TConvertSessionObjectFactory::GetSourceRoleClass(const QString &sourceType, const QString &role) const
{
    const auto roles = m_sourceRoles.constFind(role);
    // An unregistered role raises the first message. An empty base name for the type raises the
    // second.
    if (roles == m_sourceRoles.cend())
        throw AppException(QStringLiteral("TConvertSessionObjectFactory.GetSourceTypeClass TryGetValue False Error "
                                          "SourceType/ClassType: ")
                           + sourceType + QLatin1Char('/') + role);
    const QString baseName = roles->Value(LookupType(sourceType));
    if (baseName.isEmpty())
        throw AppException(QStringLiteral("TConvertSessionObjectFactory.GetSourceTypeClass Result Empty Error "
                                          "SourceType/ClassType: ")
                           + sourceType + QLatin1Char('/') + role);
    return baseName;
}

QString TConvertSessionObjectFactory::GetDestRoleClass(const QString &destType, const QString &role) const
{
    const auto roles = m_destRoles.constFind(role);
    if (roles == m_destRoles.cend())
        throw AppException(QStringLiteral("TConvertSessionObjectFactory.GetDestTypeClass TryGetValue False Error "
                                          "DestType/ClassType: ")
                           + destType + QLatin1Char('/') + role);
    const QString baseName = roles->Value(LookupType(destType));
    if (baseName.isEmpty())
        throw AppException(QStringLiteral("TConvertSessionObjectFactory.GetDestTypeClass Result Empty Error "
                                          "DestType/ClassType: ")
                           + destType + QLatin1Char('/') + role);
    return baseName;
}

template <class T>
std::unique_ptr<T> TConvertSessionObjectFactory::CreateRoleObject(const QString &baseName) const
{
    // The registry creates the object by qualified class name as type T.
    return TRttiUtil::CreateAs<T>(QualifiedClassName(baseName));
}

std::unique_ptr<TSourceOptions> TConvertSessionObjectFactory::NewSourceOptions(const QString &sourceType)
{
    // The role is looked up first, then the class of that base name is created, so either step can
    // raise.
    return CreateRoleObject<TSourceOptions>(GetSourceRoleClass(sourceType, QStringLiteral("SourceOptions")));
}

std::unique_ptr<TSourceSetChoiceOptions> TConvertSessionObjectFactory::NewSourceSetChoiceOptions(const QString &sourceType)
{
    return CreateRoleObject<TSourceSetChoiceOptions>(
        GetSourceRoleClass(sourceType, QStringLiteral("SourceSetChoiceOptions")));
}

std::unique_ptr<TDestOptions> TConvertSessionObjectFactory::NewDestOptions(const QString &destType)
{
    return CreateRoleObject<TDestOptions>(GetDestRoleClass(destType, QStringLiteral("DestOptions")));
}

std::unique_ptr<TDestSetContainOptions> TConvertSessionObjectFactory::NewDestSetContainOptions(const QString &destType)
{
    return CreateRoleObject<TDestSetContainOptions>(GetDestRoleClass(destType, QStringLiteral("DestSetContainOptions")));
}
