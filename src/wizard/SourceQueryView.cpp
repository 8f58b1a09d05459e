#include "wizard/SourceQueryView.h"

#include "wizard/SourceQueryUIPackage.h"

#include <QAbstractButton>
#include <QPlainTextEdit>

TSourceQueryView::TSourceQueryView(TSourceQueryUIPackage &package)
    : m_sql(package.edtSql), m_getFields(package.btnGetFields), m_run(package.btnRun)
{
    if (m_getFields)
        ControlEvents::SetHandler(m_getFields, QStringLiteral("OnClick"), [this](QObject *sender) { DoChange(sender); });
    // Running the query needs the main window's SQL window, which the pages
    // of this program do not reach: the button stays hidden.
    if (m_run)
        m_run->hide();
}

QString TSourceQueryView::GetSql() const
{
    return m_sql->toPlainText();
}

void TSourceQueryView::SetSql(const QString &text)
{
    m_sql->setPlainText(text);
}

bool TSourceQueryView::Validate()
{
    if (!GetSql().trimmed().isEmpty())
        return true;
    ReportInvalid(m_sql, QStringLiteral("Please input query."));
    return false;
}
