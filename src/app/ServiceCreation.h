#pragma once

#include "app/Log.h"
#include "app/Logger.h"
#include "app/RttiUtil.h"

#include <memory>

namespace ServiceCreation {

// Creates a long-lived service by its registered name. A service whose
// module is not linked into this program is absent (null), which the
// application treats like a side without a kind; a registered class of the
// wrong kind still raises the cast error.
template <class T>
std::unique_ptr<T> CreateIfBuilt(const QString &qualifiedName)
{
    if (!TRttiUtil::IsRegistered(qualifiedName)) {
        TLog::GetLogger()->Debug(QStringLiteral("Not built into this program: ") + qualifiedName);
        return nullptr;
    }
    return TRttiUtil::CreateAs<T>(qualifiedName);
}

} // namespace ServiceCreation
