#pragma once

#include "engine/ConvertSourceOptions.h"
#include "engine/PartColumnDataReaderAdapter.h"
#include "formats/DateFormatParser.h"
#include "session/DataConvertModel.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TDataReader;
class TMyIniFile;
class TTableStruct;

// Where the rows of one source item come from. Keeps the user's choice of
// columns, persists it as keys of the session section, reads the item's
// column names and up to ten sample rows, and configures the reader and
// the structure of a run.
//
// Loading reads every key first and changes nothing until all of them have
// been read, so a malformed value leaves the options as they were.
class TSourceOptions : public TDataConvertModel, public IConvertSourceOptions
{
public:
    static constexpr int MaxSampleRows = 10;

    TSourceOptions();
    ~TSourceOptions() override;

    // "SetType1To1"; an N-item source set gives its own set type.
    QString SetType;
    // The source item's name and the name proposed for the destination item.
    QString ItemName;
    QString DefaultDestName;
    // False: every column is mapped automatically; true: the user chose the
    // columns and their destination fields.
    bool MapColumns = false;
    // 0-based column indexes as texts, in the user's order.
    QStringList SelectedColumns;
    // Every column name of the source item, in reader order.
    QStringList ColumnNames;
    // At most MaxSampleRows rows, one text per column.
    TSampleRows SampleRows;

    // Keys "Columns" (1-based indexes joined by "|") and "MapColumns".
    void SaveToFile(TMyIniFile &file, const QString &section) override;
    void LoadFromFile(TMyIniFile &file, const QString &section) override;
    // Reads this group's keys and returns the step that applies them; the
    // group is unchanged until that step runs. A malformed value raises a
    // message that names the key.
    virtual std::function<void()> ReadKeys(const TMyIniFile &file, const QString &section);
    // What follows the applied keys of a load (lists read from the database).
    virtual void KeysLoaded() {}
    // Same selected columns (as texts) and the same MapColumns.
    bool Equals(const TDataConvertModel &other) const override;
    bool SelectionEquals(const TSourceOptions &other) const;
    QString Describe() const override;

    // IConvertSourceOptions.
    // BeforePrepare, ReadStructure, ValidateSelection, every column when none
    // is selected, BuildTableStruct, ConfigReaderForConvert.
    void PrepareConvert() override;
    // The reader itself when the selection is every column in reader order,
    // otherwise a column-subset reader over it with SelectedColumns.
    TDataReader *GetReader() override;
    TTableStruct *GetTableStruct() override;
    // The sample rows in the columns of GetReader(), as of the last
    // PrepareConvert: what the writer detects date formats from, field by
    // field in reader order.
    const TSampleRows &GetSampleRows() const override { return m_readerSampleRows; }
    int SelectedColumnCount() const override { return static_cast<int>(SelectedColumns.size()); }
    int OriginColumnCount() const override { return static_cast<int>(ColumnNames.size()); }

    // ColumnNames and SampleRows from the first rows of the item.
    void ReadStructure();
    // Field names and sample rows are read again, once there is an item to
    // read (a chosen table, a query text): what the wizard's pages show after
    // each change of the source.
    void AfterLoad() override;
    virtual bool HasItem() const { return true; }
    // SelectedColumns := "0" .. column count - 1.
    void SelectAllColumns();
    // The names of the selected columns in their order; indexes that name no
    // column are left out.
    QStringList SelectedColumnNames() const;
    virtual void RefreshStructure() { BuildTableStruct(); }

    virtual QString GetItemDescription() const = 0;
    virtual QString GetItemName() const = 0;
    virtual void SetItemName(const QString &name) = 0;

protected:
    virtual std::unique_ptr<TTableStruct> CreateTableStruct();
    virtual std::unique_ptr<TDataReader> CreateReader() = 0;
    virtual void ConfigReaderForConvert() = 0;
    virtual void ConfigReaderForStructure() { ConfigReaderForConvert(); }
    // The structure holds the names of the selected columns.
    virtual void BuildTableStruct();
    // Any selected index that names no column empties the whole selection.
    virtual void ValidateSelection();
    virtual void BeforePrepare() {}
    // The index in ColumnNames of each column the prepared reader hands out,
    // in its order; -1 for a column that is not among them.
    virtual QList<int> ReaderColumnIndexes() const;

    // The reader, created on first use.
    TDataReader &Reader();
    TTableStruct &Struct();
    // The structure when one was made; null before.
    const TTableStruct *ExistingStruct() const { return m_tableStruct.get(); }

private:
    bool SelectsEveryColumnInOrder() const;

    std::unique_ptr<TDataReader> m_reader;
    std::unique_ptr<TTableStruct> m_tableStruct;
    TPartColumnDataReaderAdapter m_columnAdapter;
    TSampleRows m_readerSampleRows;
};
