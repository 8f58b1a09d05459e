#include "wizard/pages/PageParts.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>

namespace PageParts {

QLabel *NewLabel(const QString &name, const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    if (!name.isEmpty())
        label->setObjectName(name);
    label->setBuddy(buddy);
    return label;
}

QTableWidget *NewSampleGrid(QWidget *parent)
{
    auto *grid = new QTableWidget(parent);
    grid->setObjectName(QStringLiteral("grdData"));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setAlternatingRowColors(true);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    return grid;
}

QLabel *NewSampleNote(QWidget *parent)
{
    auto *note = new QLabel(QStringLiteral("Max show 10 records in this grid"), parent);
    note->setObjectName(QStringLiteral("lblMaxRows"));
    return note;
}

QLabel *NewPendingNote(const QString &text, QWidget *parent)
{
    auto *note = new QLabel(text, parent);
    note->setObjectName(QStringLiteral("lblPending"));
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignCenter);
    note->setFrameShape(QFrame::StyledPanel);
    note->setMargin(16);
    return note;
}

} // namespace PageParts
