/*
 * Builds a conversion session from the real reader, writer and table structures, so tests drive
 * the engine through the same interfaces a saved session uses. TSession holds the item list. For
 * each index, ConfigOne copies that TItem into TSourceOptions and TDestOptions. It then wires
 * both, with the session's own row selection and misc settings, into the one TConvertItem. The two
 * PrepareConvert methods then point the reader at the item's statement and read the target table's
 * fields into the writer's structure, so ConfigOne has to run before them.
 */
#pragma once

#include "app/AppException.h"
#include "app/RttiUtil.h"
#include "db/KindNameUtil.h"
#include "engine/ConvertDestOptions.h"
#include "engine/ConvertItem.h"
#include "engine/ConvertMiscSettings.h"
#include "engine/ConvertRowsSelection.h"
#include "engine/ConvertSourceOptions.h"
#include "engine/ExecutableSession.h"
#include "engine/UniDBReader.h"
#include "engine/UniDBWriter.h"
#include "schema/DBTableStruct.h"

#include <QList>
#include <functional>
#include <memory>

// A conversion session made of the real reader, writer and structures, for
// the engine's tests and benchmarks: each item reads a statement from the
// source connection and loads it into an existing target table.
namespace enginetest {

// An empty SourceTable makes the reader run SourceSql as a query, an empty TargetSchema leaves the
// target name unqualified, and FailConfig makes ConfigOne throw.
struct TItem
{
    QString Name;         // the source item name reported by the executor
    QString SourceSql;
    QString SourceTable;  // for the reader's descriptions and rejected-row file
    QString TargetSchema;
    QString TargetTable;
    QString LoadType = QStringLiteral("Append");
    QString UpdateKey;
    bool FailConfig = false;
};

class TSourceOptions : public IConvertSourceOptions
{
public:
    explicit TSourceOptions(TDbConnection *connection) { Reader.SetConnection(connection); }

    void PrepareConvert() override
    {
        // The reader is shared by every item, so it is closed before the next item's type, table
        // and statement are set on it.
        Reader.Close();
        Reader.SetItemType(Item.SourceTable.isEmpty() ? QStringLiteral("Query") : QStringLiteral("Table"));
        Reader.SetTableName(Item.SourceTable);
        Reader.SetSqlText(Item.SourceSql);
        // Zero, the default, leaves the reader's own fetch setting untouched.
        if (FetchRows > 0)
            Reader.SetFetchRows(FetchRows);
    }
    TDataReader *GetReader() override { return &Reader; }
    TTableStruct *GetTableStruct() override { return &Struct; }
    const TSampleRows &GetSampleRows() const override { return Samples; }
    int SelectedColumnCount() const override { return Reader.GetFieldCount(); }
    int OriginColumnCount() const override { return Reader.GetFieldCount(); }
    QString Describe() const override { return QStringLiteral("Test source: ") + Item.SourceSql; }

    TItem Item;
    int FetchRows = 0;
    TUniDBReader Reader;
    TTableStruct Struct;
    TSampleRows Samples;
};

class TDestOptions : public IConvertDestOptions
{
public:
    // kindWriter: the writer the kind registers (its own bulk path) in
    // place of the generic one.
    TDestOptions(TDbConnection *connection, QString kind, bool kindWriter = false)
        : Kind(std::move(kind)),
          OwnWriter(kindWriter ? TRttiUtil::CreateAs<TUniDBWriter>(QualifiedRoleClassName(Kind, QStringLiteral("Writer")))
                               : std::make_unique<TUniDBWriter>()),
          Writer(*OwnWriter)
    {
        // OwnWriter is declared before Writer, so the reference binds to the writer already
        // created. That writer is either the class the kind registers under its qualified Writer
        // role name, or a plain TUniDBWriter.
        Writer.SetConnection(connection);
        Connection = connection;
    }

    void PrepareConvert() override
    {
        // Field names and types come from a select * on the quoted target, so the table must
        // already exist. The item's schema, table, load type and key then overwrite the structure.
        // AdjustStruct runs last, so a test can change any of them before a writer receives the
        // structure.
        Struct.SetDatabase(Kind, Connection, nullptr);
        Struct.FetchFieldNamesAndTypes(QStringLiteral("select * from ") + QualifiedTarget());
        Struct.Schema = Item.TargetSchema;
        Struct.Table = Item.TargetTable;
        Struct.LoadType = Item.LoadType;
        Struct.UpdateKey = Item.UpdateKey;
        if (AdjustStruct)
            AdjustStruct(Struct);
        Writer.SetTableStruct(&Struct);
        if (OtherWriter)
            OtherWriter->SetTableStruct(&Struct);
    }
    // When OtherWriter is set it does the writing, and PrepareConvert hands it the same structure.
    TDataWriter *GetCurrentWriter() override { return OtherWriter ? OtherWriter : &Writer; }
    bool InSequence() const override { return Sequence; }
    bool IsFirstItem() const override { return First; }
    bool IsLastItem() const override { return Last; }
    // Only the load type "Struct Only" skips the data transfer.
    bool NeedsDataTransfer() const override { return Item.LoadType != QLatin1String("Struct Only"); }
    QString Describe() const override { return QStringLiteral("Test target: ") + QualifiedTarget(); }

    QString QualifiedTarget() const
    {
        // Only the table is quoted: schema s with table T gives s."T".
        const QString table = QLatin1Char('"') + Item.TargetTable + QLatin1Char('"');
        return Item.TargetSchema.isEmpty() ? table : Item.TargetSchema + QLatin1Char('.') + table;
    }

    QString Kind;
    TDbConnection *Connection = nullptr;
    TItem Item;
    bool Sequence = false;
    bool First = true;
    bool Last = true;
    std::function<void(TDBTableStruct &)> AdjustStruct;
    std::unique_ptr<TUniDBWriter> OwnWriter;
    TUniDBWriter &Writer;
    // A writer of another kind in place of Writer (not owned).
    TDBWriter *OtherWriter = nullptr;
    TDBTableStruct Struct;
};

class TSession : public IExecutableSession, public IConvertRowsSelection, public IConvertMiscSettings
{
public:
    TSession(TDbConnection *source, TDbConnection *target, const QString &targetKind, bool kindWriter = false)
        : Source(source), Dest(target, targetKind, kindWriter)
    {
    }

    int GetItemCount() override { return static_cast<int>(Items.size()); }
    void ConfigOne(int index) override
    {
        const TItem &item = Items.at(index);
        Source.Item = item;
        Dest.Item = item;
        // A sequence needs several items going into one table. With three items, index 0 is First
        // and index 2 is Last, because 2 + 1 equals the size.
        Dest.Sequence = IntoOneTable && Items.size() > 1;
        Dest.First = index == 0;
        Dest.Last = index + 1 == Items.size();
        // The throw comes after Source and Dest already hold this item but before the convert item
        // is wired for it.
        if (item.FailConfig)
            throw AppException(QStringLiteral("The item ") + item.Name + QStringLiteral(" cannot be prepared."));
        Item.SetSourceOptions(&Source);
        Item.SetDestOptions(&Dest);
        Item.SetRowsSelection(this);
        Item.SetMiscSettings(this);
    }
    bool NeedsDataTransfer() override { return Dest.NeedsDataTransfer(); }
    void AfterConvertOne(int) override {}
    QString GetSourceItemName() override { return Source.Item.Name; }
    QString GetDestItemName() override { return Dest.Item.TargetTable; }
    // More than one item reports a table set, one item a single table.
    QString GetSourceType() const override { return Items.size() > 1 ? QStringLiteral("TableSet") : QStringLiteral("Table"); }
    QString GetDefaultExt() const override { return QStringLiteral("uld"); }
    void SaveToFile(const QString &) override {}
    TConvertItem *GetConvertItem() override { return &Item; }

    QString GetLoadRowsType() const override { return LoadRowsType; }
    qint64 GetLoadRows() const override { return LoadRows; }
    qint64 GetSkipRows() const override { return SkipRows; }
    int GetErrorsToAllow() const override { return ErrorsToAllow; }

    QList<TItem> Items;
    bool IntoOneTable = false;
    QString LoadRowsType;
    qint64 LoadRows = 0;
    qint64 SkipRows = 0;
    int ErrorsToAllow = 0;
    TSourceOptions Source;
    TDestOptions Dest;
    TConvertItem Item;
};

} // namespace enginetest
