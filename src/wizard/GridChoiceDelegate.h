#pragma once

#include <QStringList>
#include <QStyledItemDelegate>
#include <functional>

// The editor of a grid column whose cells hold a choice among names. In the
// position mode the cell keeps the position of the chosen name (PositionRole,
// -1 for none) and shows the name; the editor offers an empty entry for
// none and takes a pick at once. In the text mode the editor is an editable
// list: the cell keeps whatever text was picked or typed.
class TGridChoiceDelegate : public QStyledItemDelegate
{
public:
    enum class TMode { Position, Text };
    static constexpr int PositionRole = Qt::UserRole;

    TGridChoiceDelegate(TMode mode, QObject *parent);

    void SetChoices(const QStringList &choices) { m_choices = choices; }
    const QStringList &Choices() const { return m_choices; }

    // A value the user committed in the editor, with the cell's row.
    std::function<void(int row)> OnChosen;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

private:
    TMode m_mode;
    QStringList m_choices;
};
