#pragma once

#include <QStringList>
#include <QStyledItemDelegate>

// A grid column edited with a drop-down list of choices; editable lists
// also take a typed text (a type with another length, for example).
class TChoiceDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    TChoiceDelegate(const QStringList &choices, bool editable, QObject *parent = nullptr);

    void SetChoices(const QStringList &choices) { m_choices = choices; }
    const QStringList &Choices() const { return m_choices; }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

private:
    QStringList m_choices;
    bool m_editable;
};
