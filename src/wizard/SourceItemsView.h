#pragma once

#include "wizard/DataConvertView.h"

#include <QStringList>

class QAbstractButton;
class QLineEdit;
class QTableWidget;
class TSourceItemsUIPackage;

// The item grid of a set source: column 0 "Include", column 1 the name.
// Select All and Select None act on the rows the filter shows and raise no
// notification; the choice is saved when the page is left.
class TSourceItemsView : public TDataConvertView
{
public:
    explicit TSourceItemsView(TSourceItemsUIPackage &package);

    void FillItems(const QStringList &names);
    // Ticks exactly the rows whose name is in the list (letter case counts).
    void CheckItems(const QStringList &names);
    QStringList CheckedItems() const;
    bool Validate() override;

private:
    void SetAllChecked(bool checked);
    void ApplyFilter(const QString &text);

    QTableWidget *m_grid;
    QAbstractButton *m_selectAll;
    QAbstractButton *m_selectNone;
    QLineEdit *m_filter;
};
