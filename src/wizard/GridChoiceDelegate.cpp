/*
 * Provides a combo-box editor for grid cells in two modes. In position mode, combo entry 0 is
 * blank and entry i+1 is choice i, so PositionRole and the combo index differ by one; a pick
 * commits and closes the editor at once. In text mode the combo is editable, and its text goes
 * back as the cell's display text. In either mode a changed value calls OnChosen with the row, and
 * its exceptions are reported instead of propagating.
 */
#include "wizard/GridChoiceDelegate.h"

#include "app/AppException.h"
#include "app/ErrorReporter.h"

#include <QComboBox>

TGridChoiceDelegate::TGridChoiceDelegate(TMode mode, QObject *parent) : QStyledItemDelegate(parent), m_mode(mode) {}

QWidget *TGridChoiceDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QStringLiteral("cbbGridChoice"));
    if (m_mode == TMode::Position) {
        combo->addItem(QString());
        combo->addItems(m_choices);
        // A pick is the user's answer: no need to leave the cell first.
        connect(combo, &QComboBox::activated, this, [this, combo] {
            // commitData and closeEditor are signals of the non-const delegate, but createEditor
            // is const, hence the cast.
            auto *self = const_cast<TGridChoiceDelegate *>(this);
            emit self->commitData(combo);
            emit self->closeEditor(combo);
        });
    } else {
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->addItems(m_choices);
    }
    return combo;
}

void TGridChoiceDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *combo = static_cast<QComboBox *>(editor);
    if (m_mode == TMode::Position) {
        const QVariant position = index.data(PositionRole);
        // For example, stored position 2 selects combo entry 3, and a cell without a position
        // selects the blank entry.
        combo->setCurrentIndex(position.isValid() ? position.toInt() + 1 : 0);
        return;
    }
    combo->setCurrentText(index.data(Qt::DisplayRole).toString());
}

void TGridChoiceDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *combo = static_cast<QComboBox *>(editor);
    if (m_mode == TMode::Position) {
        const int position = combo->currentIndex() - 1;
        const QVariant stored = index.data(PositionRole);
        // An unchanged pick returns here, so OnChosen fires only on a real change.
        if (position == (stored.isValid() ? stored.toInt() : -1))
            return;
        model->setData(index, position, PositionRole);
        // The blank entry gives -1, and QStringList::value(-1) gives an empty display text.
        model->setData(index, m_choices.value(position), Qt::DisplayRole);
    } else {
        const QString text = combo->currentText();
        if (text == index.data(Qt::DisplayRole).toString())
            return;
        model->setData(index, text, Qt::DisplayRole);
    }
    if (!OnChosen)
        return;
    // The model's caller is the item view: an error must not unwind through it.
    try {
        OnChosen(index.row());
    } catch (const AppException &error) {
        ErrorReporter().ShowErrorReport(error.message());
    } catch (const std::exception &error) {
        ErrorReporter().ShowErrorReport(QString::fromLocal8Bit(error.what()));
    }
}
