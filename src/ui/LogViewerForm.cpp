/*
 * Holds a read-only log text that the caller fills with SetText; the Copy button puts the text as
 * shown onto the clipboard.
 */
#include "ui/LogViewerForm.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

TLogViewerForm::TLogViewerForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("LogViewerForm"));
    setWindowTitle(QStringLiteral("Log"));
    m_log = new QPlainTextEdit(this);
    m_log->setObjectName(QStringLiteral("memLog"));
    m_log->setReadOnly(true);
    m_log->setLineWrapMode(QPlainTextEdit::NoWrap);
    // A fixed-width font keeps the columns of log lines aligned.
    m_log->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    auto *copy = buttons->addButton(QStringLiteral("&Copy"), QDialogButtonBox::ActionRole);
    connect(copy, &QPushButton::clicked, this, [this] { QApplication::clipboard()->setText(Text()); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_log, 1);
    layout->addWidget(buttons);
    resize(760, 480);
}

void TLogViewerForm::SetText(const QString &text)
{
    // "\r\n" is reduced to "\n" before showing, so Text returns "\n" endings.
    m_log->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // Scrolled to the end so the newest entries are in view.
    m_log->verticalScrollBar()->setValue(m_log->verticalScrollBar()->maximum());
}

QString TLogViewerForm::Text() const
{
    return m_log->toPlainText();
}
