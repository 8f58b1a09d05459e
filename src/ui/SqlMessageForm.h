#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;

// Tells the outcome of a DDL run together with the statements.
//   TSqlMessageForm form(parent); form.ShowMessage("Table created.", ddl);
class TSqlMessageForm : public QDialog
{
    Q_OBJECT

public:
    explicit TSqlMessageForm(QWidget *parent = nullptr);

    void SetMessage(const QString &message, const QString &sql);
    QString Message() const;
    QString Sql() const;
    // SetMessage, then shown modally.
    void ShowMessage(const QString &message, const QString &sql);

private:
    QLabel *m_message;
    QPlainTextEdit *m_sql;
};
