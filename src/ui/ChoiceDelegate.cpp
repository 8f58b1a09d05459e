/*
 * Edits a cell through a combo box offering a fixed list of choices, free text optional. The
 * current value is shown on open and the box's text is written back on commit.
 */
#include "ui/ChoiceDelegate.h"

#include <QComboBox>

TChoiceDelegate::TChoiceDelegate(const QStringList &choices, bool editable, QObject *parent)
    : QStyledItemDelegate(parent), m_choices(choices), m_editable(editable)
{
}

QWidget *TChoiceDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    auto *box = new QComboBox(parent);
    box->setEditable(m_editable);
    box->addItems(m_choices);
    box->setMaxVisibleItems(20);
    return box;
}

void TChoiceDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *box = static_cast<QComboBox *>(editor);
    const QString text = index.data(Qt::EditRole).toString();
    // MatchFixedString compares case-insensitively, so "abc" selects the choice "ABC".
    const int found = box->findText(text, Qt::MatchFixedString);
    if (found >= 0)
        box->setCurrentIndex(found);
    else if (m_editable)
        box->setEditText(text);
}

void TChoiceDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    model->setData(index, static_cast<QComboBox *>(editor)->currentText(), Qt::EditRole);
}
