#pragma once

#include "session/DataConvertModel.h"

#include <QString>
#include <QStringList>
#include <functional>

class TMyIniFile;

// The schema part of a table source or a set of tables: the schema, whether
// views are offered beside tables, and the item names of that schema.
class TSourceSchemaOptions : public TDataConvertModel
{
public:
    // Schema := the source dictionary's current schema, else its default
    // schema (empty while the source is not connected); the item names are
    // read.
    TSourceSchemaOptions();

    QString Schema;
    bool ShowViews = false;
    // The tables of Schema, followed by its views when ShowViews.
    QStringList ItemNames;

    // The schema given at construction; a file without a schema key loads it.
    const QString &DefaultSchema() const { return m_defaultSchema; }
    // Reads ItemNames from the source dictionary; empty while the source is
    // not connected.
    void RefreshItemNames();

    // Keys "SourceSchema" (legacy "Schema") and "ShowViews".
    void SaveToFile(TMyIniFile &file, const QString &section) override;
    void LoadFromFile(TMyIniFile &file, const QString &section) override;
    // Reads the keys; the returned step applies them.
    std::function<void()> ReadKeys(const TMyIniFile &file, const QString &section);
    // Same schema text and views flag.
    bool Equals(const TDataConvertModel &other) const override;

private:
    QString m_defaultSchema;
};
