#pragma once

#include "app/Object.h"
#include "db/access/FieldType.h"

#include <QString>
#include <QStringList>
#include <memory>

class TDbConnection;

// The SQL dialect of one database kind: identifier quoting, literal
// escaping, row limits, string-to-date functions, the MERGE (upsert) text,
// the connection test query and record-count support. Stateless; created
// by kind name (role "DBHelper").
class TDBHelper : public TObject
{
public:
    TDBHelper() = default;
    ~TDBHelper() override = default;

    virtual QString QuoteName(const QString &name) const;
    virtual QString EscapeString(const QString &text) const;
    virtual bool UseTransactions() const;
    virtual int GetCommitInterval() const;
    // fields and values are parallel: the column names and the SQL value
    // texts of one row, already rendered; keyField names the matching column.
    virtual QString BuildMergeStatement(const QString &schema, const QString &table, const QStringList &values,
                                        const QStringList &fields, const QString &keyField) const;
    virtual QString GetParamExpr(const QString &paramName, const QString &dbType) const;
    virtual QString GetBlobParamExpr(const QString &paramName, const QString &dbType) const;
    virtual QString GetCurrentTimeExpr() const;
    virtual bool HasStringToDateFunction() const = 0;
    virtual QString GetStringToDateFunction(TFieldType fieldType) const;
    virtual QString GetTestQuery() const;
    virtual QString LimitRows(const QString &sql, int count) const;
    // Whether the access layer may count the rows of sql by itself; when not,
    // the reader runs its own count query.
    virtual bool SupportsRecordCountQuery(TDbConnection *connection, const QString &sql) const;
    // Whether the kind's tables live in schemas the user chooses from; a
    // kind with one implicit schema (a database file) answers false.
    virtual bool HasSchemas() const;
    // Whether boolean values are written as the literals True and False
    // (a boolean type) rather than as the numbers 1 and 0.
    virtual bool HasBooleanLiterals() const;

    QString QualifiedName(const QString &schema, const QString &table) const;
    QString JoinQuoted(const QStringList &names) const;

    // The helper of a kind or provider name ("DB2", "Oracle", "PostgreSQL"),
    // found by name-based creation.
    static std::unique_ptr<TDBHelper> CreateForKind(const QString &kind);

protected:
    // A MERGE needs one value per field and the key among the fields; a text
    // built without them would fail on the server or match the wrong rows.
    static void CheckMergeArguments(const QStringList &values, const QStringList &fields, const QString &keyField);
    // The identifier wrapped in double quotes, inner double quotes doubled;
    // a name that is already quoted (alone or schema-qualified) is kept.
    static QString DoubleQuoteName(const QString &name);
};
