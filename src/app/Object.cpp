/*
 * Demangles the compiler's type name through the C++ ABI, and falls back to the raw name when
 * demangling does not succeed.
 */
#include "app/Object.h"

#include <cxxabi.h>
#include <cstdlib>
#include <memory>

QString TObject::ClassNameOf(const std::type_info &type)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void *)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return QString::fromLatin1(status == 0 && demangled ? demangled.get() : type.name());
}
