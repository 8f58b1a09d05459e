#pragma once

#include "app/NameValueList.h"
#include "app/Object.h"
#include "db/TableInfo.h"

#include <QString>
#include <memory>

// What one database kind adds to the column type mapping: its type tables
// (declared type -> common type as a source, common type -> its type as a
// target, field type -> its type for query sources) and the rules that
// differ from kind to kind. Each kind's class lives in the kind's folder and
// is found by name ("U" + kind + "TypeRules.T" + kind + "TypeRules"); the
// answers here are those of a kind without special rules.
class TKindTypeRules : public TObject
{
public:
    // The rules of a kind in any spelling ("DB2", "PostgreSQL", "sqlite");
    // nullptr for a kind without any.
    static std::shared_ptr<const TKindTypeRules> ForKind(const QString &kind);

    // nullptr where the kind has no such table.
    virtual const TNameValueList *ToCommonTable() const;
    virtual const TNameValueList *FromCommonTable() const;
    virtual const TNameValueList *DataSetTypeTable() const;

    // As a source: the common type of a declared type whose base name is
    // base; the rule may change or drop the suffix. Empty text lets the
    // target's "other" type apply. Answers "other" for a name without a row.
    virtual QString CommonType(const QString &type, const QString &base, QString &suffix) const;
    // As a source between different kinds: a default value the target reads
    // differently.
    virtual QString SourceDefault(const QString &type, const QString &value) const;

    // As a target: a type text fitted to the kind's limits; length is the
    // number in parentheses when hasLength.
    virtual QString FitLength(const QString &type, int length, bool hasLength) const;
    // As a target of its own kind: the fix-ups of a copied type text.
    virtual QString AdjustSameKind(const QString &type, int serverMajorVersion) const;
    // As a target: a mapped type the server of that version cannot create.
    virtual QString AdjustForServerVersion(const QString &type, int serverMajorVersion) const;
    // As a target of another kind: a mapped type the kind cannot take as it is.
    virtual QString AdjustMappedType(const QString &type) const;
    // As a target of another kind: a default the kind cannot take (the
    // value unchanged otherwise).
    virtual QString DestDefault(const TTableInfo &info, const QString &field, const QString &value) const;
    // As a target, after every default was rewritten.
    virtual void AfterDestDefaults(TTableInfo &info) const;
    // As a target: whether a single-column index on this type cannot be built.
    virtual bool IsLargeObjectIndexType(const QString &type) const;

protected:
    // The row of the to-common table, "other" without one.
    QString TableCommonType(const QString &base) const;
    // The number between "(" and ")" of a text such as "(30)".
    static QString TextInParentheses(const QString &text);
};
