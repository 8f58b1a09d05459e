/*
 * A read-only plain text dialog with one Close button. ShowText loads the text and blocks in a
 * modal loop until the user closes the dialog.
 */
#include "ui/TextViewerForm.h"

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TTextViewerForm::TTextViewerForm(QWidget *parent) : QDialog(parent), m_log(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("TextViewerForm"));
    setWindowTitle(QStringLiteral("Text"));
    m_log->setObjectName(QStringLiteral("memLog"));
    m_log->setReadOnly(true);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Close has the reject role, so closing gives QDialog::Rejected, which ShowText discards.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_log, 1);
    layout->addWidget(buttons);
    resize(600, 400);
}

void TTextViewerForm::SetText(const QString &text)
{
    m_log->setPlainText(text);
}

QString TTextViewerForm::Text() const
{
    return m_log->toPlainText();
}

void TTextViewerForm::ShowText(const QString &text)
{
    SetText(text);
    exec();
}
