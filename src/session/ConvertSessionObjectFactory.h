#pragma once

#include "app/NameValueList.h"
#include "session/SessionFileSetting.h"
#include "session/SessionObjectFactory.h"

#include <QHash>
#include <QMap>

class TConvertTypeOptions;
class TDestOptions;
class TDestSetContainOptions;
class TDestSetOptions;
class TItemMapDestColumnOptions;
class TItemMapOptions;
class TItemMapSourceColumnOptions;
class TSourceOptions;
class TSourceSetChoiceOptions;
class TSourceSetOptions;

// Knows the session kinds and which class serves each role for each item
// type; everything else asks it by kind, by type or by role name. Role
// classes are created by name ("U" + base name + ".T" + base name).
class TConvertSessionObjectFactory : public TSessionObjectFactory
{
public:
    TConvertSessionObjectFactory();
    ~TConvertSessionObjectFactory() override;

    // The factory the application published; raises when there is none.
    static TConvertSessionObjectFactory &Current();

    bool IsSessionFile(const QString &fileName) const override;
    std::unique_ptr<TConvertSession> OpenSession(const QString &fileName) override;
    std::unique_ptr<TConvertSessionExecutor> NewExecutor() override;
    std::unique_ptr<TLogConvertOutputer> NewLogOutputer(const QString &sessionFileName,
                                                        const QString &logFileName) override;

    // A new session of the kind, with the kind's file setting applied.
    std::unique_ptr<TConvertSession> NewSession(const TConvertTypeOptions &kind);
    TSessionFileSetting GetFileSetting(const QString &convertType) const;
    // Extension with the dot -> convert type; empty when unknown.
    QString ConvertTypeOfExt(const QString &extension) const;
    static bool IsFileType(const QString &type);

    // Groups by kind.
    std::unique_ptr<TSourceSetOptions> NewSourceSetOptions(const TConvertTypeOptions &kind);
    std::unique_ptr<TDestSetOptions> NewDestSetOptions(const TConvertTypeOptions &kind);
    std::unique_ptr<TItemMapOptions> NewItemMapOptions(const TConvertTypeOptions &kind);

    // Groups by role and item type.
    std::unique_ptr<TSourceOptions> NewSourceOptions(const QString &sourceType);
    std::unique_ptr<TSourceSetChoiceOptions> NewSourceSetChoiceOptions(const QString &sourceType);
    std::unique_ptr<TDestOptions> NewDestOptions(const QString &destType);
    std::unique_ptr<TDestSetContainOptions> NewDestSetContainOptions(const QString &destType);
    virtual std::unique_ptr<TItemMapSourceColumnOptions> NewItemMapSourceColumnOptions(const QString &sourceType) = 0;
    virtual std::unique_ptr<TItemMapDestColumnOptions> NewItemMapDestColumnOptions(const QString &destType) = 0;

    // The class base name of a role; raises the texts of a missing role or
    // an empty result.
    QString GetSourceRoleClass(const QString &sourceType, const QString &role) const;
    QString GetDestRoleClass(const QString &destType, const QString &role) const;
    // "U" + base name + ".T" + base name.
    static QString QualifiedClassName(const QString &baseName);
    virtual bool UsesNullIfColumn() const { return true; }

protected:
    virtual void FillKinds() = 0;
    virtual void FillFileSettings() = 0;
    virtual void FillFormClasses() = 0;
    virtual void FillRoleTables() = 0;
    // Called by the subclass's after-construction step.
    void Initialize();

    void AddKind(const QString &extension, const QString &convertType);
    void AddFileSetting(const QString &convertType, const TSessionFileSetting &setting);
    void AddSourceRole(const QString &sourceType, const QString &role, const QString &baseName);
    void AddDestRole(const QString &destType, const QString &role, const QString &baseName);

private:
    template <class T>
    std::unique_ptr<T> CreateRoleObject(const QString &baseName) const;
    static QString LookupType(const QString &type);
    [[noreturn]] static void RaiseKindError(const char *operation, const TConvertTypeOptions &kind);

    TNameValueList m_kindTable;
    QHash<QString, TSessionFileSetting> m_fileSettings;
    QMap<QString, TNameValueList> m_sourceRoles;
    QMap<QString, TNameValueList> m_destRoles;
};
