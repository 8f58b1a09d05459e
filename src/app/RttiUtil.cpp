/*
 * Keeps two name-keyed tables of constructors, one for plain types and one for components that
 * take an owner, in a single process-wide instance. Class-init functions fill them through the
 * Register calls, and creation looks the name up. An unknown name goes through RaiseUnknown, which
 * logs and then throws. A name asked for as a component but registered only as a type raises a
 * cast error. Registering a name again replaces its constructor, and Unregister clears the name
 * from both tables.
 */
#include "app/RttiUtil.h"

#include "app/Log.h"
#include "app/Logger.h"

#include <QHash>
#include <QObject>

namespace {

struct Registry {
    QHash<QString, TRttiUtil::Constructor> types;
    QHash<QString, TRttiUtil::ComponentConstructor> components;
};

Registry &registry()
{
    // A function-local static is built on first use, so it exists before the first class-init
    // function registers into it.
    static Registry instance;
    return instance;
}

} // namespace

void TRttiUtil::RegisterType(const QString &qualifiedName, Constructor constructor)
{
    // QHash::insert overwrites, so the last registration under a name wins.
    registry().types.insert(qualifiedName, std::move(constructor));
}

void TRttiUtil::RegisterComponent(const QString &qualifiedName, ComponentConstructor constructor)
{
    registry().components.insert(qualifiedName, std::move(constructor));
}

void TRttiUtil::Unregister(const QString &qualifiedName)
{
    registry().types.remove(qualifiedName);
    registry().components.remove(qualifiedName);
}

QStringList TRttiUtil::RegisteredTypeNames()
{
    return registry().types.keys();
}

bool TRttiUtil::IsRegistered(const QString &qualifiedName)
{
    // A name registered only as a component passes this test, but CreateInstance still raises for
    // it.
    return registry().types.contains(qualifiedName) || registry().components.contains(qualifiedName);
}

std::unique_ptr<TObject> TRttiUtil::CreateInstance(const QString &qualifiedName)
{
    auto it = registry().types.constFind(qualifiedName);
    if (it == registry().types.constEnd())
        RaiseUnknown(qualifiedName);
    // RaiseUnknown never returns, so the iterator is valid here.
    return it.value()();
}

QObject *TRttiUtil::CreateComponent(const QString &qualifiedName, QObject *owner)
{
    auto it = registry().components.constFind(qualifiedName);
    if (it != registry().components.constEnd())
        return it.value()(owner);
    if (!registry().types.contains(qualifiedName))
        RaiseUnknown(qualifiedName);
    // Registered, but not as a component.
    std::unique_ptr<TObject> object = CreateInstance(qualifiedName);
    // The instance exists only to supply its ClassName for the message, for example "Cast Error:
    // TObject to TComponent, Real type: TFoo". It is destroyed as the exception leaves.
    throw CastError(QStringLiteral("TObject"), QStringLiteral("TComponent"), object->ClassName());
}

AppException TRttiUtil::CastError(const QString &sourceType, const QString &wantedType, const QString &realType)
{
    return AppException(QStringLiteral("Cast Error: ") + sourceType + QStringLiteral(" to ") + wantedType
                        + QStringLiteral(", Real type: ") + realType);
}

void TRttiUtil::RaiseUnknown(const QString &qualifiedName)
{
    const QString message = QStringLiteral("Can not find class type: ") + qualifiedName;
    // The error is logged before the throw, so it is recorded even when a caller catches the
    // exception quietly.
    TLog::GetLogger()->Error(message);
    throw AppException(message);
}
