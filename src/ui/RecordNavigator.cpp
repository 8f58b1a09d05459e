/*
 * Four tool buttons move the current index of the grid. Each button's slot works out a target row
 * and passes it to MoveTo, which clamps the row to the model's rows, keeps the current column and
 * scrolls the cell into view. Next and Last first ask the model to fetch more rows, so a lazily
 * read result grows before the move.
 */
#include "ui/RecordNavigator.h"

#include <QAbstractItemModel>
#include <QHBoxLayout>
#include <QTableView>
#include <QToolButton>

TRecordNavigator::TRecordNavigator(QTableView *grid, QWidget *parent) : QWidget(parent), m_grid(grid)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    // AddButton appends to the layout, so the order of these calls is the left-to-right order of
    // the buttons.
    connect(AddButton(QStringLiteral("btnFirst"), QStringLiteral("|<"), tr("First record")), &QToolButton::clicked,
            this, &TRecordNavigator::First);
    connect(AddButton(QStringLiteral("btnPrior"), QStringLiteral("<"), tr("Prior record")), &QToolButton::clicked,
            this, &TRecordNavigator::Prior);
    connect(AddButton(QStringLiteral("btnNext"), QStringLiteral(">"), tr("Next record")), &QToolButton::clicked,
            this, &TRecordNavigator::Next);
    connect(AddButton(QStringLiteral("btnLast"), QStringLiteral(">|"), tr("Last record")), &QToolButton::clicked,
            this, &TRecordNavigator::Last);
}

QToolButton *TRecordNavigator::AddButton(const QString &name, const QString &text, const QString &hint)
{
    auto *button = new QToolButton(this);
    button->setObjectName(name);
    button->setText(text);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    layout()->addWidget(button);
    return button;
}

void TRecordNavigator::First()
{
    MoveTo(0);
}

void TRecordNavigator::Prior()
{
    // With no current index, row() is -1, so the target is -2, and MoveTo clamps it to row 0.
    MoveTo(m_grid->currentIndex().row() - 1);
}

void TRecordNavigator::Next()
{
    QAbstractItemModel *model = m_grid->model();
    const int row = m_grid->currentIndex().row() + 1;
    // A block is fetched only when the target row is past the loaded rows. For example, with 50
    // rows loaded and row 49 current, the target is 50; fetchMore adds rows so that the move lands
    // on 50 instead of being clamped back to 49.
    if (row >= model->rowCount() && model->canFetchMore(QModelIndex()))
        model->fetchMore(QModelIndex());
    MoveTo(row);
}

void TRecordNavigator::Last()
{
    QAbstractItemModel *model = m_grid->model();
    // Fetching repeats until the model reports nothing more, so every row of the result is read
    // before the move to the last row.
    while (model->canFetchMore(QModelIndex()))
        model->fetchMore(QModelIndex());
    MoveTo(model->rowCount() - 1);
}

void TRecordNavigator::MoveTo(int row)
{
    QAbstractItemModel *model = m_grid->model();
    // This also keeps the clamp valid, because with zero rows its upper bound would be -1.
    if (!model || model->rowCount() == 0)
        return;
    row = std::clamp(row, 0, model->rowCount() - 1);
    // With no current cell the column is -1, which becomes column 0.
    const int column = std::max(0, m_grid->currentIndex().column());
    m_grid->setCurrentIndex(model->index(row, column));
    m_grid->scrollTo(model->index(row, column));
}
