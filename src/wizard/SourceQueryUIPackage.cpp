/*
 * Finds the query part's controls on a page by object name. The SQL editor must exist; the two
 * buttons may be absent.
 */
#include "wizard/SourceQueryUIPackage.h"

#include <QAbstractButton>
#include <QPlainTextEdit>

void TSourceQueryUIPackage::BindControls(QWidget *page)
{
    edtSql = FindRequired<QPlainTextEdit>(page, QStringLiteral("edtSql"));
    btnGetFields = FindOptional<QAbstractButton>(page, QStringLiteral("btnGetFields"));
    btnRun = FindOptional<QAbstractButton>(page, QStringLiteral("btnRun"));
}
