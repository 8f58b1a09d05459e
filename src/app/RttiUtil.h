#pragma once

#include "app/AppException.h"
#include "app/Object.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QObject;

// Name-based creation. Classes are registered under their unit-qualified
// names ("UDB2DBDictionary.TDB2DBDictionary") together with a constructor;
// modules register their classes from explicit class-init functions, because
// static initialisers in static libraries are dropped by the linker.
class TRttiUtil
{
public:
    using Constructor = std::function<std::unique_ptr<TObject>()>;
    // Components are created with an owner that takes ownership of them.
    using ComponentConstructor = std::function<QObject *(QObject *owner)>;

    static void RegisterType(const QString &qualifiedName, Constructor constructor);
    static void RegisterComponent(const QString &qualifiedName, ComponentConstructor constructor);

    template <class T>
    static void RegisterType(const QString &qualifiedName)
    {
        RegisterType(qualifiedName, [] { return std::unique_ptr<TObject>(new T()); });
    }

    template <class T>
    static void RegisterComponent(const QString &qualifiedName)
    {
        RegisterComponent(qualifiedName, [](QObject *owner) -> QObject * { return new T(owner); });
    }

    static bool IsRegistered(const QString &qualifiedName);
    // Every registered name of a type (not of a component), in no order.
    static QStringList RegisteredTypeNames();
    static void Unregister(const QString &qualifiedName);

    // Unknown name: logs "Can not find class type: " + name at Error level
    // on the "Global" logger and raises the same text.
    static std::unique_ptr<TObject> CreateInstance(const QString &qualifiedName);
    static QObject *CreateComponent(const QString &qualifiedName, QObject *owner);

    // CreateInstance plus a checked cast: a class of another kind raises
    // "Cast Error: TObject to <wanted>, Real type: <actual>".
    template <class T>
    static std::unique_ptr<T> CreateAs(const QString &qualifiedName)
    {
        std::unique_ptr<TObject> object = CreateInstance(qualifiedName);
        T *typed = dynamic_cast<T *>(object.get());
        if (!typed)
            throw CastError(QStringLiteral("TObject"), TObject::ClassNameOf(typeid(T)), object->ClassName());
        object.release();
        return std::unique_ptr<T>(typed);
    }

    static AppException CastError(const QString &sourceType, const QString &wantedType, const QString &realType);

private:
    [[noreturn]] static void RaiseUnknown(const QString &qualifiedName);
};
