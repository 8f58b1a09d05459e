#pragma once

#include "session/SourceOptions.h"
#include "session/SourceQueryOptions.h"

class TDBReader;
class TDBTableStruct;

// One source query. Its item name and proposed destination name are "Data".
class TQuerySourceOptions : public TSourceOptions
{
public:
    TQuerySourceOptions();
    ~TQuerySourceOptions() override;

    TSourceQueryOptions &QueryOptions() { return m_queryOptions; }
    const TSourceQueryOptions &QueryOptions() const { return m_queryOptions; }
    const QString &Sql() const { return m_queryOptions.Sql; }
    void SetSql(const QString &sql) { m_queryOptions.Sql = sql; }
    // The trimmed query without one trailing ";": the text the reader runs.
    QString ReaderSql() const;

    // Keys "Columns", "MapColumns", "Sql".
    void SaveToFile(TMyIniFile &file, const QString &section) override;
    std::function<void()> ReadKeys(const TMyIniFile &file, const QString &section) override;
    // Same trimmed query text and the same selection.
    bool Equals(const TDataConvertModel &other) const override;
    QString Describe() const override;

    // The query text when shorter than 85 characters, else its first 80
    // characters + " ...".
    QString GetItemDescription() const override;
    QString GetItemName() const override { return ItemName; }
    bool HasItem() const override { return !ReaderSql().isEmpty(); }
    // ItemName and DefaultDestName.
    void SetItemName(const QString &name) override;

    TDBTableStruct &DBStruct();

protected:
    std::unique_ptr<TTableStruct> CreateTableStruct() override;
    std::unique_ptr<TDataReader> CreateReader() override;
    void ConfigReaderForConvert() override;
    // Names and types of the query's result columns, then the names of the
    // selected columns.
    void BuildTableStruct() override;

private:
    TSourceQueryOptions m_queryOptions;
};
