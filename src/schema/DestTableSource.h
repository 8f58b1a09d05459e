#pragma once

#include "app/NameValueList.h"

#include <QString>

class TDBDictionary;

// What the target-table creation of a conversion needs from the session's
// source options: whether the source is a table, where it is, the proposed
// target name, and for other sources the field list of their structure.
class TDestTableSource
{
public:
    virtual ~TDestTableSource() = default;

    virtual bool IsTableSource() const = 0;
    virtual QString SourceKindName() const = 0;
    // The source side's dictionary; not owned.
    virtual TDBDictionary *SourceDictionary() const = 0;
    virtual QString SourceSchema() const = 0;
    virtual QString SourceTable() const = 0;
    virtual QString DefaultDestName() const = 0;
    // Prepares the source structure; column -> field type name ("ftInteger").
    virtual TNameValueList PrepareFieldList() = 0;
};
