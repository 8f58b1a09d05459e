#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

class QAbstractItemModel;
class QComboBox;
class QTableWidget;
class QToolButton;
class QWidget;

// The cells of the item map grid "grdTables", which the source, destination
// and fields column views share: one row per source item.
class TItemMapGrid
{
public:
    enum TColumn { IncludeColumn, SourceColumn, DestColumn, FieldsColumn, ResultColumn, RowsColumn, ColumnCount };

    explicit TItemMapGrid(QTableWidget *grid);

    QTableWidget *Widget() const;
    int RowCount() const;
    // One row per name: included, the name, the fields cell; the cells of
    // the other columns are made by the views that own them.
    void ResetRows(const QStringList &sourceNames);

    QString SourceName(int row) const;
    QStringList SourceNames() const;
    // The row whose source name is the name, letter case ignored; -1 when none.
    int RowOfSource(const QString &name) const;
    bool Included(int row) const;
    void SetIncluded(int row, bool included);

    // The destination choice of the row; null before the destination view
    // made it.
    QComboBox *DestChoice(int row) const;
    // The chosen destination; empty when nothing is chosen.
    QString DestName(int row) const;

    // Makes the row current and scrolls it into view.
    void SelectRow(int row);
    // Puts a "..." button named buttonName at the right of the cell, after
    // the content widget when one is given; answers the button.
    QToolButton *PutButtonCell(int row, int column, const QString &buttonName, QWidget *content = nullptr);
    // The row's destination choice "cbbDestItem" over the choices shared by
    // every row, followed by the "..." button "btnShowDestData".
    QComboBox *PutDestChoiceCell(int row, QAbstractItemModel *choices);

    // Runs a handler of the grid's cells: its errors go to the error report,
    // as they cannot unwind through the window system.
    static void RunReportingErrors(const std::function<void()> &handler);

private:
    QPointer<QTableWidget> m_grid;
};
