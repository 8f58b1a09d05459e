#pragma once

#include <QString>
#include <memory>

class TSqlExecutor;
class TTableCreator;

// The DDL generator of a kind, found by name (role "TableCreator"), with
// its executor set. Unknown kinds raise "Can not find class type: ...".
std::unique_ptr<TTableCreator> CreateTableCreatorForKind(const QString &kind, TSqlExecutor *executor);
