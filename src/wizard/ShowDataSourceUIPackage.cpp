/*
 * Builds the origin item's bundle from the factory for the given origin type and owns it. It binds
 * that bundle to the same page first, then looks up the grid, which may be absent.
 */
#include "wizard/ShowDataSourceUIPackage.h"

#include "wizard/WizardObjectFactory.h"

#include <QTableWidget>

TShowDataSourceUIPackage::TShowDataSourceUIPackage(const QString &originType)
    : m_origin(WizardObjectFactory::NewSourceUIPackage(originType))
{
}

TShowDataSourceUIPackage::~TShowDataSourceUIPackage() = default;

void TShowDataSourceUIPackage::BindControls(QWidget *page)
{
    m_origin->BindControls(page);
    grdData = FindOptional<QTableWidget>(page, QStringLiteral("grdData"));
}
