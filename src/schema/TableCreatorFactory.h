#pragma once

#include <QString>
#include <memory>

class TTableCreator;

// Creates the DDL generator of a database kind by role name ("TableCreator":
// class "T" + kind + "TableCreator" of unit "U" + kind + "TableCreator"). The
// database object factory creates the other roles; this one lives here
// because the generator's base class belongs to this layer.
class TTableCreatorFactory
{
public:
    // An unknown kind raises "Can not find class type: " + the class name; a
    // class that is no table creator "Cast Error: TObject to TTableCreator,
    // Real type: " + its class.
    static std::unique_ptr<TTableCreator> CreateTableCreator(const QString &kind);
};
