#pragma once

#include "app/NameValueList.h"

#include <QString>
#include <memory>

class TKindTypeRules;

// Translates declared column types of one database kind into type texts of
// another through a common vocabulary: source type -> common type -> target
// type, carrying the length or precision suffix across and fitting long
// character types into the target's limits.
class TDBFieldTypeMap
{
public:
    TDBFieldTypeMap();
    ~TDBFieldTypeMap();
    TDBFieldTypeMap(const TDBFieldTypeMap &);
    TDBFieldTypeMap &operator=(const TDBFieldTypeMap &);

    void SetSourceKind(const QString &kind);
    void SetDestKind(const QString &kind);
    const QString &SourceKindName() const { return m_sourceKindName; }
    const QString &DestKindName() const { return m_destKindName; }
    // Lower-case canonical kind names ("db2", "oracle", "postgres").
    const QString &SourceKind() const { return m_sourceKind; }
    const QString &DestKind() const { return m_destKind; }

    // SQL Server 2000 and older know no (MAX) types; 12 until told otherwise.
    void SetDestServerMajorVersion(int version) { m_destServerMajorVersion = version; }

    // column -> type list translated entry by entry; between equal kinds the
    // types are copied with the same-kind fix-ups only.
    TNameValueList MapTypes(const TNameValueList &types) const;
    // Empty text when either kind has no table.
    QString ConvertType(const QString &type) const;

    // Lower case, trimmed, without its "(...)" part unless that is "(max)".
    static QString BaseTypeName(const QString &type);
    // The text after the base name ("(30)" of "varchar(30)" and of
    // "VARCHAR(30)"); empty when there is none.
    static QString TypeSuffix(const QString &type);
    QString AdjustLength(const QString &type) const;

    static QString LowerCanonicalKind(const QString &kind);

private:
    QString CommonType(const QString &type, const QString &base, QString &suffix) const;
    QString AdjustSameKind(const QString &type) const;

    QString m_sourceKindName;
    QString m_destKindName;
    QString m_sourceKind;
    QString m_destKind;
    // Each kind's tables and rules; a kind without tables leaves its map unset.
    std::shared_ptr<const TKindTypeRules> m_sourceRules;
    std::shared_ptr<const TKindTypeRules> m_destRules;
    const TNameValueList *m_sourceMap = nullptr;
    const TNameValueList *m_destMap = nullptr;
    int m_destServerMajorVersion = 12;
};
