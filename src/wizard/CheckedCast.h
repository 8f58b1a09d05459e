#pragma once

#include "app/Object.h"
#include "app/RttiUtil.h"

// The checked cast of bundles and option groups: the object's class must be
// T or derive from it; an empty reference casts to empty. Otherwise
// "Cast Error: <declared> to <T>, Real type: <class of the object>".
template <class T, class B>
T *CheckedCast(B *object, const QString &declaredClass)
{
    if (!object)
        return nullptr;
    if (auto *typed = dynamic_cast<T *>(object))
        return typed;
    throw TRttiUtil::CastError(declaredClass, TObject::ClassNameOf(typeid(T)), object->ClassName());
}
