/*
 * Implements the source options of one item. The column selection is stored in the file as 1-based
 * numbers but kept in memory as 0-based index texts, and loading is split into reading the keys
 * and applying them. ReadStructure fills ColumnNames and SampleRows from a reader that subclasses
 * create. PrepareConvert runs a fixed sequence: validate the selection, build the structure,
 * configure the reader and project the samples onto the selected columns. GetReader then hands out
 * either the reader itself or a column-subset wrapper over it.
 */
#include "session/SourceOptions.h"

#include "app/AppException.h"
#include "app/MyIniFile.h"
#include "engine/DataReader.h"
#include "schema/TableStruct.h"
#include "session/SessionKeys.h"

namespace {

const QString ColumnsKey = QStringLiteral("Columns");
const QString MapColumnsKey = QStringLiteral("MapColumns");
const QChar ColumnSeparator = QLatin1Char('|');

// The 0-based index of a selected column, -1 when the text is none.
int ColumnIndex(const QString &text)
{
    bool ok = false;
    const int index = text.trimmed().toInt(&ok);
    // Text that is not an integer, or a negative integer, gives -1; for example "x" or "-2".
    return ok && index >= 0 ? index : -1;
}

QString ColumnsKeyText(const QStringList &selectedColumns)
{
    // Every index is converted before anything is written, so a bad entry raises while the file is
    // still untouched. For example, "0","2" becomes "1|3".
    QStringList numbers;
    numbers.reserve(selectedColumns.size());
    for (const QString &column : selectedColumns) {
        const int index = ColumnIndex(column);
        if (index < 0)
            throw AppException(QStringLiteral("TSourceOptions.SaveToFile, the selected column \"%1\" is not a column "
                                              "index.")
                                   .arg(column));
        numbers << QString::number(index + 1);
    }
    return numbers.join(ColumnSeparator);
}

// "1|3|4" -> "0", "2", "3". Every part must be a column number from 1 on.
QStringList ParseColumnsKey(const QString &value)
{
    QStringList columns;
    const QString text = value.trimmed();
    // An empty or blank value means no selection, which PrepareConvert later widens to every
    // column.
    if (text.isEmpty())
        return columns;
    for (const QString &part : text.split(ColumnSeparator)) {
        bool ok = false;
        const int number = part.trimmed().toInt(&ok);
        if (!ok || number < 1)
            throw AppException(QStringLiteral("The value of the key \"%1\" is not a list of column numbers "
                                              "(1, 2, ... joined by \"|\"): \"%2\"")
                                   .arg(ColumnsKey, text.left(80)));
        // Numbers in the file are 1-based, while the texts in memory are 0-based.
        columns << QString::number(number - 1);
    }
    return columns;
}

// Closes the reader however the structure read ends.
class TReaderCloser
{
public:
    explicit TReaderCloser(TDataReader &reader) : m_reader(reader) {}
    ~TReaderCloser()
    {
        try {
            // This can run during unwinding after the read raised, and an exception escaping a
            // destructor then would terminate the program.
            m_reader.Close();
        } catch (...) {
            // The error that ended the read is the one to report.
        }
    }
    TReaderCloser(const TReaderCloser &) = delete;
    TReaderCloser &operator=(const TReaderCloser &) = delete;

private:
    TDataReader &m_reader;
};

} // namespace

TSourceOptions::TSourceOptions() : SetType(QStringLiteral("SetType1To1")) {}

TSourceOptions::~TSourceOptions() = default;

void TSourceOptions::SaveToFile(TMyIniFile &file, const QString &section)
{
    const QString columns = ColumnsKeyText(SelectedColumns);
    file.WriteString(section, ColumnsKey, columns);
    file.WriteBool(section, MapColumnsKey, MapColumns);
}

void TSourceOptions::LoadFromFile(TMyIniFile &file, const QString &section)
{
    const std::function<void()> apply = ReadKeys(file, section);
    apply();
    // KeysLoaded runs after the keys are applied, so subclasses see the new values.
    KeysLoaded();
}

std::function<void()> TSourceOptions::ReadKeys(const TMyIniFile &file, const QString &section)
{
    // Both keys are parsed into locals first. The returned step captures them by value and this
    // object by pointer, so it must run while this object still exists.
    const bool mapColumns = SessionKeys::ReadBool(file, section, MapColumnsKey, false);
    const QStringList columns = ParseColumnsKey(file.ReadString(section, ColumnsKey, QString()));
    return [this, mapColumns, columns] {
        MapColumns = mapColumns;
        SelectedColumns = columns;
    };
}

bool TSourceOptions::Equals(const TDataConvertModel &other) const
{
    const auto *source = dynamic_cast<const TSourceOptions *>(&other);
    // The typeid check makes options of two different subclasses unequal even when their
    // selections match.
    return source && typeid(*source) == typeid(*this) && SelectionEquals(*source);
}

bool TSourceOptions::SelectionEquals(const TSourceOptions &other) const
{
    return SelectedColumns == other.SelectedColumns && MapColumns == other.MapColumns;
}

QString TSourceOptions::Describe() const
{
    return TDataConvertModel::Describe();
}

void TSourceOptions::PrepareConvert()
{
    BeforePrepare();
    ReadStructure();
    ValidateSelection();
    // Once ValidateSelection has emptied an invalid selection, this picks every column, so a stale
    // selection falls back to all columns instead of failing.
    if (SelectedColumns.isEmpty())
        SelectAllColumns();
    BuildTableStruct();
    ConfigReaderForConvert();
    const QList<int> columns = ReaderColumnIndexes();
    // Each sample row is put in the order of the columns the reader hands out. For example,
    // SelectedColumns "2","0" turns the sample "a","b","c" into "c","a"; an index outside the
    // sample gives an empty text.
    TSampleRows rows;
    rows.reserve(SampleRows.size());
    for (const QStringList &sample : SampleRows) {
        QStringList row;
        row.reserve(columns.size());
        for (int column : columns)
            row << (column >= 0 && column < sample.size() ? sample.at(column) : QString());
        rows << row;
    }
    m_readerSampleRows = rows;
}

QList<int> TSourceOptions::ReaderColumnIndexes() const
{
    QList<int> indexes;
    for (const QString &column : SelectedColumns)
        indexes << ColumnIndex(column);
    return indexes;
}

TDataReader *TSourceOptions::GetReader()
{
    TDataReader &reader = Reader();
    // When the selection is every column in reader order, no wrapper is needed.
    if (SelectsEveryColumnInOrder())
        return &reader;
    const TPartColumnDataReader *current = m_columnAdapter.Current();
    // The current wrapper is reused only when it wraps this same reader with the same column map;
    // otherwise Wrap is asked for one over the reader and the selection.
    if (current && current->Inner() == &reader && current->ColumnMap() == SelectedColumns)
        return m_columnAdapter.Current();
    return m_columnAdapter.Wrap(&reader, SelectedColumns);
}

TTableStruct *TSourceOptions::GetTableStruct()
{
    return &Struct();
}

void TSourceOptions::AfterLoad()
{
    // Subclasses that have no item to read yet skip the structure read.
    if (HasItem())
        ReadStructure();
}

void TSourceOptions::ReadStructure()
{
    // Everything is cleared first, so a read that raises leaves empty names and samples rather
    // than those of the previous item.
    ColumnNames.clear();
    SampleRows.clear();
    m_readerSampleRows.clear();
    Struct().Clear();
    ConfigReaderForStructure();
    TDataReader &reader = Reader();
    // Declared once the reader is in hand, so Close runs however this function is left, also when
    // OpenFirst raises.
    TReaderCloser closer(reader);
    reader.OpenFirst(MaxSampleRows);
    const int fieldCount = reader.GetFieldCount();
    QStringList names;
    names.reserve(fieldCount);
    for (int i = 0; i < fieldCount; ++i)
        names << reader.GetFieldName(i);
    // Rows are taken while the cursor has them: a count that failed or is
    // only an estimate must not cost the samples.
    TSampleRows rows;
    // The first pass reads the row OpenFirst positioned on. Later passes move with Next and then
    // check HasNext again, because the move may reach the end. At most MaxSampleRows (10) rows are
    // taken.
    while (rows.size() < MaxSampleRows && reader.HasNext()) {
        if (!rows.isEmpty())
            reader.Next();
        if (!reader.HasNext())
            break;
        QStringList row;
        row.reserve(fieldCount);
        for (int i = 0; i < fieldCount; ++i)
            row << reader.GetValue(i);
        rows << row;
    }
    // Both are assigned only after the whole read, so ColumnNames and SampleRows always come from
    // the same read.
    ColumnNames = names;
    SampleRows = rows;
}

void TSourceOptions::SelectAllColumns()
{
    SelectedColumns.clear();
    // For example, three columns give "0","1","2".
    for (int i = 0; i < ColumnNames.size(); ++i)
        SelectedColumns << QString::number(i);
}

QStringList TSourceOptions::SelectedColumnNames() const
{
    QStringList names;
    for (const QString &column : SelectedColumns) {
        const int index = ColumnIndex(column);
        // Indexes outside ColumnNames are left out, so there can be fewer names than selected
        // columns.
        if (index >= 0 && index < ColumnNames.size())
            names << ColumnNames.at(index);
    }
    return names;
}

std::unique_ptr<TTableStruct> TSourceOptions::CreateTableStruct()
{
    return std::make_unique<TTableStruct>();
}

void TSourceOptions::BuildTableStruct()
{
    Struct().SetFieldNames(SelectedColumnNames());
}

void TSourceOptions::ValidateSelection()
{
    for (const QString &column : SelectedColumns) {
        const int index = ColumnIndex(column);
        // A single index beyond ColumnNames (for example "5" with three columns), or a text that
        // is not an index, empties the whole selection; PrepareConvert then selects every column.
        if (index < 0 || index >= ColumnNames.size()) {
            SelectedColumns.clear();
            return;
        }
    }
}

TDataReader &TSourceOptions::Reader()
{
    // Created on first use through the subclass's CreateReader, and kept for the lifetime of this
    // object.
    if (!m_reader)
        m_reader = CreateReader();
    return *m_reader;
}

TTableStruct &TSourceOptions::Struct()
{
    if (!m_tableStruct)
        m_tableStruct = CreateTableStruct();
    return *m_tableStruct;
}

bool TSourceOptions::SelectsEveryColumnInOrder() const
{
    // For example, with three columns "0","1","2" gives true, while "0","2","1" or "0","1" gives
    // false.
    if (SelectedColumns.size() != ColumnNames.size())
        return false;
    for (int i = 0; i < SelectedColumns.size(); ++i) {
        if (ColumnIndex(SelectedColumns.at(i)) != i)
            return false;
    }
    return true;
}
