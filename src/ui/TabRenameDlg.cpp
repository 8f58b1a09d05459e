/*
 * Builds a small dialog that shows the current name beside an edit for the new one, and keeps in
 * m_result whether OK or Cancel closed it. Callers call SetCurrentName before each showing, then
 * read NewName and Result.
 */
#include "ui/TabRenameDlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TTabRenameDlg::TTabRenameDlg(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TabRenameDlg"));
    setWindowTitle(QStringLiteral("Rename Tab Name"));
    m_currentName = new QLabel(this);
    m_currentName->setObjectName(QStringLiteral("lblCurrentName"));
    m_newName = new QLineEdit(this);
    m_newName->setObjectName(QStringLiteral("edtNewName"));
    // The width is set in average characters so the edit holds about 36 characters in the dialog's
    // font.
    m_newName->setMinimumWidth(fontMetrics().averageCharWidth() * 36);
    auto *newLabel = new QLabel(QStringLiteral("&New Tab name: "), this);
    // With the buddy set, the label's Alt+N mnemonic moves focus to the edit.
    newLabel->setBuddy(m_newName);

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Current Tab name: "), this), 0, 0);
    grid->addWidget(m_currentName, 0, 1);
    grid->addWidget(newLabel, 1, 0);
    grid->addWidget(m_newName, 1, 1);
    grid->setColumnStretch(1, 1);

    auto *buttons = new QDialogButtonBox(this);
    auto *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OKBtn"));
    ok->setDefault(true);
    auto *cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        // m_result records the outcome so Result can be read without exec's return value.
        m_result = true;
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, [this] {
        m_result = false;
        reject();
    });

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
}

void TTabRenameDlg::SetCurrentName(const QString &name)
{
    m_currentName->setText(name);
    m_newName->setText(name);
    // The whole old name is selected, so typing replaces it at once.
    m_newName->selectAll();
    m_newName->setFocus();
    // Cleared here so an earlier OK does not carry over when the dialog is reused.
    m_result = false;
}

QString TTabRenameDlg::NewName() const
{
    return m_newName->text();
}
