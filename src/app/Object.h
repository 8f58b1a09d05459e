#pragma once

#include <QString>
#include <typeinfo>

// Root of every class that is created by name. It gives the run-time class
// name that name-based creation reports in its cast errors.
class TObject
{
public:
    virtual ~TObject() = default;

    QString ClassName() const { return ClassNameOf(typeid(*this)); }

    // The C++ class name of a type, without namespaces' mangling.
    static QString ClassNameOf(const std::type_info &type);
};
