#pragma once

#include "app/Object.h"
#include "db/TableInfo.h"
#include "schema/FieldInfo.h"

#include <QString>
#include <QStringList>
#include <memory>

class TDBHelper;
class TSqlExecutor;

// Turns a table description into one CREATE TABLE statement plus one
// CREATE INDEX statement per secondary index, in the dialect of one database
// kind, and runs them. It also owns the kind's naming rules (characters
// removed or replaced, maximum lengths, the messages the create-table dialog
// shows) and the type names and capabilities that dialog offers.
//
// Kinds are subclasses created by name (role "TableCreator"); each kind's
// constructor calls Initialize, which needs the kind's overrides.
class TTableCreator : public TObject
{
public:
    TTableCreator();
    ~TTableCreator() override;
    TTableCreator(const TTableCreator &) = delete;
    TTableCreator &operator=(const TTableCreator &) = delete;

    void SetSqlExecutor(TSqlExecutor *executor) { m_sqlExecutor = executor; }
    TSqlExecutor *SqlExecutor() const { return m_sqlExecutor; }
    // Not owned. Building decides NOT NULL itself and rewrites its NotNull list.
    void SetTableInfo(TTableInfo *info) { m_tableInfo = info; }
    TTableInfo *TableInfo() const { return m_tableInfo; }
    TDBHelper *Helper() const { return m_helper.get(); }

    const QString &Sql() const { return m_sql; }
    const QStringList &ExtraStatements() const { return m_extraStatements; }
    const QString &DefaultFieldType() const { return m_defaultFieldType; }
    const QStringList &DataTypes() const { return m_dataTypes; }
    const QStringList &LobTypes() const { return m_lobTypes; }
    const QStringList &RemovedChars() const { return m_removedChars; }
    const QStringList &ForbiddenChars() const { return m_forbiddenChars; }
    const QStringList &SeparatorChars() const { return m_separatorChars; }
    const QStringList &FullWidthChars() const { return m_fullWidthChars; }

    void BuildSql();
    // Runs the table statement, then, when it succeeded, the index statements.
    // Answers the table statement's result; execution errors propagate.
    bool CreateTable();
    // The indexes stay in ExtraStatements for CreateIndexes.
    bool CreateTableWithoutIndexes();
    // The table as CreateTableWithoutIndexes would create it, without
    // running anything: every column with the type its statement declares
    // (the default type where none is given) and NOT NULL as decided, the
    // primary key; no secondary indexes, which come after the rows.
    TTableInfo PlannedTableWithoutIndexes();
    // Runs every index statement; one that fails is logged and counted and
    // the others still run. Answers the number that failed.
    int CreateIndexes();
    // The index statements the last CreateIndexes could not run.
    const QStringList &FailedIndexStatements() const { return m_failedIndexStatements; }
    // Sql, CR LF, then every index statement followed by CR LF.
    QString GetFullSql() const;

    QString CleanTableName(const QString &name) const;
    QString CleanFieldName(const QString &name) const;
    // Empty when the name is acceptable, else the message for the user.
    QString CheckTableName(const QString &name) const;
    QString CheckFieldName(const QString &name) const;
    QString CheckIndexName(const QString &name) const;

    // A variant of name that fits maxLength with room for a counter:
    // "NAME" -> "NAME_1", and a cut name ending in "_k" -> "_k+1".
    static QString MakeUniqueName(const QString &name, int maxLength, int room);

    virtual QString AdjustFieldType(const QString &type) const;
    virtual QString GetTableSuffix() const;
    virtual bool KeepIndexNames() const;
    virtual int GetMaxTableNameLength() const;
    // Columns and indexes.
    virtual int GetMaxFieldNameLength() const;
    virtual QString AdjustName(const QString &name) const;
    virtual bool SupportsAutoIncrement() const;
    virtual bool SupportsDefaultValue() const;
    virtual bool SupportsNotNull() const;
    virtual bool SupportsIndexes() const;
    // The part of an index statement between "index " and the column list:
    // the index name, " on " and the qualified table. Kinds whose index names
    // carry the schema instead of the table (SQLite) override it.
    virtual QString IndexTarget(const QString &indexName, const QString &schema, const QString &table) const;
    // Whether a column of this type can hold '' (an empty text), so that a
    // declared NOT NULL is not carried over; a column without a type has
    // the default type.
    virtual bool IsCharacterType(const QString &type) const;

protected:
    // Fills the lists, reads the configured default type and creates the
    // helper; called by each kind's constructor.
    void Initialize();

    virtual std::unique_ptr<TDBHelper> CreateHelper() const = 0;
    // The DEFAULT clause of the current column (FieldInfo).
    virtual QString GetDefaultClause() const = 0;
    virtual QString GetIdentityClause() const = 0;
    virtual void FillDataTypes() = 0;
    virtual void FillLobTypes() = 0;

    const TFieldInfo &FieldInfo() const { return *m_fieldInfo; }
    void SetDefaultFieldType(const QString &type) { m_defaultFieldType = type; }
    QStringList &DataTypeList() { return m_dataTypes; }
    QStringList &LobTypeList() { return m_lobTypes; }
    // A default value as a string literal body (single quotes doubled).
    QString DefaultLiteral() const;

private:
    void FillNameCharLists();
    TTableInfo &RequireTableInfo() const;
    void PrepareNotNull();
    void BuildCreateTable();
    void FillFieldInfo(const QString &name);
    QString ColumnLine() const;
    QString PrimaryKeyConstraintName() const;
    struct TIndexToBuild
    {
        QString Name;
        QStringList Columns;
        bool Unique = false;
    };
    // The source's indexes without the primary key's and without repeated
    // column lists, in their order.
    QList<TIndexToBuild> IndexesToBuild() const;
    void BuildIndexes();
    QString IndexObjectName(const QString &indexName, const QStringList &usedNames) const;
    // Nothing a database would refuse is sent: no columns, nameless or
    // repeated columns raise before any statement runs.
    void CheckColumnsBeforeCreate() const;
    bool Execute(const QString &sql);
    QString CleanName(const QString &name, int maxLength) const;
    QString CheckName(const QString &name, const QString &what, int maxLength) const;

    QString m_sql;
    QStringList m_extraStatements;
    QStringList m_failedIndexStatements;
    QStringList m_removedChars;
    QStringList m_forbiddenChars;
    QStringList m_separatorChars;
    QStringList m_fullWidthChars;
    TTableInfo *m_tableInfo = nullptr;
    std::unique_ptr<TFieldInfo> m_fieldInfo;
    TSqlExecutor *m_sqlExecutor = nullptr;
    std::unique_ptr<TDBHelper> m_helper;
    QString m_defaultFieldType;
    QStringList m_dataTypes;
    QStringList m_lobTypes;
};
