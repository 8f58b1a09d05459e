#pragma once

#include "ui/DBGridSelectOptions.h"

#include <QTableView>
#include <memory>

class TQueryRowModel;

// The read-only result grid: record numbers in the row header (whose width
// grows with the numbers and never shrinks), a selection of a column (title
// click), a row (row-number click), a cell or everything (corner click), and
// Copy of that selection to the clipboard as tab-separated text. Rows come
// lazily from its TQueryRowModel.
//   auto *grid = new TPanDBGrid(parent); grid->Model()->SetQuery(...);
class TPanDBGrid : public QTableView
{
    Q_OBJECT

public:
    static constexpr int MaxColumnWidth = 200;
    static constexpr int InitialIndicatorWidth = 30;

    explicit TPanDBGrid(QWidget *parent = nullptr);
    ~TPanDBGrid() override;

    TQueryRowModel *Model() const { return m_model; }
    const TDBGridSelectOptions &SelectOptions() const { return *m_selectOptions; }
    int IndicatorWidth() const { return m_indicatorWidth; }

    // Sizes the columns to the rows shown, none wider than MaxColumnWidth.
    void NarrowColumns();
    // The text Copy puts on the clipboard; empty when nothing is selected.
    QString SelectionText();
    // The selection to the clipboard (nothing when nothing is selected); a
    // value that cannot be read stops the copy and is told by CopyFailed.
    void Copy();

signals:
    void CopyFailed(const QString &message);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void ClickTitle(int column);
    void ClickCell(const QModelIndex &index);
    void ClickRowNumber(int row);
    void ClickCorner();
    void ResetSelection(int mode, int column, int row);
    void UpdateIndicatorWidth();
    QString ColumnText(int column);
    QString RowText(int row) const;
    QString AllText();

    TQueryRowModel *m_model;
    std::unique_ptr<TDBGridSelectOptions> m_selectOptions;
    int m_indicatorWidth = InitialIndicatorWidth;
};
