#pragma once

#include "db/TableInfo.h"

#include <QString>
#include <memory>

class TDBDictionary;
class TKindTypeRules;

// Derives the description of a target table from a source table: reads the
// source description, renames it to the target schema and table, maps every
// column type to the target kind, rewrites defaults, drops indexes the
// target cannot build on large-object columns, and makes identity columns
// part of the primary key.
class TTableInfoMapper
{
public:
    // The source side's dictionary (not owned); without one, the dictionary
    // of the application's source factory.
    explicit TTableInfoMapper(TDBDictionary *sourceDictionary = nullptr);

    void SetSourceDictionary(TDBDictionary *dictionary) { m_sourceDictionary = dictionary; }

    // The caller owns the result. Dictionary errors propagate.
    std::unique_ptr<TTableInfo> Map(const QString &sourceKind, const QString &sourceSchema, const QString &destTable,
                                    const QString &destSchema, const QString &destKind, const QString &sourceTable);
    // The same on a description already read; the renamed, mapped description.
    std::unique_ptr<TTableInfo> MapInfo(std::unique_ptr<TTableInfo> info, const QString &sourceKind,
                                        const QString &destSchema, const QString &destTable, const QString &destKind);

    const QString &SourceKindName() const { return m_sourceKindName; }
    const QString &DestKindName() const { return m_destKindName; }
    const QString &SourceKind() const { return m_sourceKind; }
    const QString &DestKind() const { return m_destKind; }

    // The bare value of a catalog default: "((0))" -> 0, "'abc'" -> abc,
    // "N'x'" -> x, "nextval('s_seq'::regclass)" -> empty.
    static QString SimplifyDefaultValue(const QString &value);

private:
    TDBDictionary *SourceDictionary() const;
    void SetKinds(const QString &sourceKind, const QString &destKind);
    bool KindsDiffer() const { return m_sourceKind != m_destKind; }
    void ConvertDefaultsBySourceKind(TTableInfo &info) const;
    QString DefaultForSourceKind(const QString &type, const QString &value) const;
    void MapFieldTypes(TTableInfo &info) const;
    void AdjustTypesForDestKind(TTableInfo &info) const;
    void ConvertDefaultsByDestKind(TTableInfo &info) const;
    QString DefaultForDestKind(const TTableInfo &info, const QString &field, const QString &value) const;
    void DropLargeObjectIndexes(TTableInfo &info) const;
    bool IsLargeObjectIndexType(const QString &type) const;
    static void MakeIdentityColumnsPrimaryKey(TTableInfo &info);

    TDBDictionary *m_sourceDictionary = nullptr;
    QString m_sourceKindName;
    QString m_destKindName;
    QString m_sourceKind;
    QString m_destKind;
    std::shared_ptr<const TKindTypeRules> m_sourceRules;
    std::shared_ptr<const TKindTypeRules> m_destRules;
};
