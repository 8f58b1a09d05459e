#pragma once

#include "wizard/DataConvertView.h"

#include <QStringList>
#include <functional>

class QAbstractButton;
class QCheckBox;
class QTableWidget;
class TFieldMapUIPackage;
class TGridChoiceDelegate;

// The field-mapping grid: one row per source field, with the columns
// Include (check box), source field, destination field, date or number
// format (an editable choice among the known formats) and NULLIF text.
// Edits stay in the grid until the controller saves them; Select All and
// Select None tick or clear every row and report a change.
class TFieldMapView : public TDataConvertView
{
public:
    enum TColumn
    {
        IncludeColumn = 0,
        SourceColumn = 1,
        DestColumn = 2,
        FormatColumn = 3,
        NullIfColumn = 4,
        ColumnCount = 5
    };

    explicit TFieldMapView(TFieldMapUIPackage &package);
    ~TFieldMapView() override;

    // True without the mapping by hand. Otherwise: some row included, every
    // included row with a destination, no destination chosen twice; a
    // failure names the row (counted from 1) and selects it.
    bool Validate() override;

    virtual QString GetDestField(int row) const;
    virtual void SetDestField(int row, const QString &name);
    // The per-field flag is not edited in this grid.
    virtual bool GetKey(int) const { return false; }
    virtual void SetKey(int, bool) {}

    int RowCount() const;
    // New rows are empty and not included.
    void SetRowCount(int count);
    bool GetInclude(int row) const;
    void SetInclude(int row, bool include);
    QString GetSourceName(int row) const;
    void SetSourceName(int row, const QString &name);
    QString GetFormat(int row) const;
    void SetFormat(int row, const QString &format);
    QString GetNullIf(int row) const;
    void SetNullIf(int row, const QString &text);
    // -1 when no row is current.
    int SelectedRow() const;
    void SelectRow(int row);

    // Destination, format and NULLIF emptied.
    void ClearRow(int row);
    // SetDestField, and the proposed NULLIF text.
    void ProposeDest(int row, const QString &name);
    // NULLIF "NULL" where the grid shows the NULLIF column. A hidden column
    // proposes none: the user could neither see nor undo source texts such as
    // "Null" being loaded as NULL.
    void ProposeNullIf(int row);
    // The choices of the format column; an empty list hides the column.
    void SetFormatList(const QStringList &formats);
    QStringList FormatList() const;
    // The check box's state; true when the page has none.
    bool IsMapColumns() const;
    void SetMapColumns(bool flag);

    // The user chose a destination in the grid: the row and the name.
    std::function<void(int row, const QString &name)> OnDestFieldChosen;

    QTableWidget *Grid() const { return m_grid; }

protected:
    // The delegate of the destination column replaces the plain text cells.
    void SetDestDelegate(TGridChoiceDelegate *delegate);
    void DestFieldChosen(int row);

private:
    void SetAllIncluded(bool include);
    void ShowGrid(bool show);
    void FitColumns();
    static bool NullIfColumnUsed();
    void ReportInvalidRow(int row, const QString &message);

    QCheckBox *m_mapColumns;
    QTableWidget *m_grid;
    QAbstractButton *m_selectAll;
    QAbstractButton *m_selectNone;
    TGridChoiceDelegate *m_formatDelegate;
};
