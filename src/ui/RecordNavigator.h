#pragma once

#include <QWidget>

class QTableView;
class QToolButton;

// First, prior, next and last record buttons that move the current row of a
// grid; "last" reads the rest of a lazily loaded result.
//   new TRecordNavigator(grid, parent)
class TRecordNavigator : public QWidget
{
    Q_OBJECT

public:
    explicit TRecordNavigator(QTableView *grid, QWidget *parent = nullptr);

    void First();
    void Prior();
    void Next();
    void Last();

private:
    QToolButton *AddButton(const QString &name, const QString &text, const QString &hint);
    void MoveTo(int row);

    QTableView *m_grid;
};
