#pragma once

#include "wizard/DataConvertView.h"

class QAbstractButton;
class QPlainTextEdit;
class TSourceQueryUIPackage;

// The SQL editor of the query page. Typing raises no notification: the text
// reaches the options when the user presses "Show Data".
class TSourceQueryView : public TDataConvertView
{
public:
    explicit TSourceQueryView(TSourceQueryUIPackage &package);

    QString GetSql() const;
    void SetSql(const QString &text);
    bool Validate() override;

private:
    QPlainTextEdit *m_sql;
    QAbstractButton *m_getFields;
    QAbstractButton *m_run;
};
