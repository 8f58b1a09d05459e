#pragma once

#include "session/DataConvertModel.h"

#include <memory>

// The kind group of a session: the convert type ("TableToTable", ...) and
// the source and destination item types it stands for.
class TConvertTypeOptions : public TDataConvertModel
{
public:
    QString ConvertType;
    QString SourceType;
    QString DestType;
    QString SourceStoreType;

    void SaveToFile(TMyIniFile &file, const QString &section) override;
    void LoadFromFile(TMyIniFile &file, const QString &section) override;
    bool Equals(const TDataConvertModel &other) const override;

    // ConvertType := name; SourceType the text before the first "To",
    // DestType the text after it.
    void FromConvertType(const QString &name);
    // A new group with the same values; empty item types are filled from
    // the convert type.
    static std::unique_ptr<TConvertTypeOptions> CopyOf(const TConvertTypeOptions &kind);
    QString DescribeKind() const;

    // A type counts as a set when it contains "Set".
    bool Is1To1() const;
    bool IsNTo1() const;
    bool IsNToN() const;
    static bool IsSetType(const QString &type);
    // The text before "Set": "TableSet" gives "Table".
    static QString SetBaseName(const QString &type);
    // "tables" for "TableSet", "collections" for "MongoCollectionSet",
    // "files" otherwise.
    static QString ItemNoun(const QString &type);
};
