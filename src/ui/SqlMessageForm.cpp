/*
 * Builds a dialog that shows an outcome message above a read-only, highlighted, monospaced copy of
 * SQL statements, with a single Close button. SetMessage fills both parts, Message and Sql read
 * them back, and ShowMessage fills them and then blocks in a modal loop until the dialog closes.
 */
#include "ui/SqlMessageForm.h"

#include "wizard/pages/SqlHighlighter.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TSqlMessageForm::TSqlMessageForm(QWidget *parent)
    : QDialog(parent), m_message(new QLabel(this)), m_sql(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("SqlMessageForm"));
    setWindowTitle(QStringLiteral("Sql Message"));
    m_message->setObjectName(QStringLiteral("txtMessage"));
    m_message->setWordWrap(true);
    // The user can select and copy the message, but not edit it.
    m_message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_sql->setObjectName(QStringLiteral("edtSql"));
    m_sql->setReadOnly(true);
    // Without wrapping each statement line stays whole and long lines scroll sideways.
    m_sql->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_sql->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The highlighter's parent is the edit's document, which owns and deletes it.
    new TSqlHighlighter(m_sql->document());
    auto *close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("btnClose"));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_message);
    // Stretch factor 1 gives the SQL area all extra height when the dialog is resized.
    layout->addWidget(m_sql, 1);
    layout->addLayout(buttons);
    resize(600, 360);
}

void TSqlMessageForm::SetMessage(const QString &message, const QString &sql)
{
    m_message->setText(message);
    m_sql->setPlainText(sql);
}

QString TSqlMessageForm::Message() const
{
    return m_message->text();
}

QString TSqlMessageForm::Sql() const
{
    return m_sql->toPlainText();
}

void TSqlMessageForm::ShowMessage(const QString &message, const QString &sql)
{
    SetMessage(message, sql);
    exec();
}
