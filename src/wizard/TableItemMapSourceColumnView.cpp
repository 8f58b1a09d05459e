/*
 * Works the item map grid's source column. Rows are filled from a list of names, and each row gets
 * a button that reports its row's name through OnShowData. Inclusion is read and set by name.
 */
#include "wizard/TableItemMapSourceColumnView.h"

#include "wizard/ItemMapUIPackage.h"

#include <QAbstractButton>
#include <QTableWidget>
#include <QToolButton>

TTableItemMapSourceColumnView::TTableItemMapSourceColumnView(TItemMapUIPackage &package) : m_grid(package.grdTables)
{
    package.grdTables->setColumnHidden(TItemMapGrid::IncludeColumn, true);
    package.btnSelectAll->hide();
    package.btnSelectNone->hide();
}

void TTableItemMapSourceColumnView::FillItems(const QStringList &names)
{
    m_grid.ResetRows(names);
    for (int row = 0; row < names.size(); ++row) {
        QToolButton *button = m_grid.PutButtonCell(row, TItemMapGrid::SourceColumn, QStringLiteral("btnShowSourceData"));
        const QString name = names.at(row);
        // The name is captured by value, so each button keeps reporting the name its row was
        // filled with. For example, after filling [A,B], the button of row 1 always reports B.
        QObject::connect(button, &QToolButton::clicked, &m_receiver, [this, name] {
            if (OnShowData)
                TItemMapGrid::RunReportingErrors([&] { OnShowData(name); });
        });
    }
}

QStringList TTableItemMapSourceColumnView::IncludedNames() const
{
    QStringList names;
    for (int row = 0; row < m_grid.RowCount(); ++row) {
        if (m_grid.Included(row))
            names << m_grid.SourceName(row);
    }
    return names;
}

void TTableItemMapSourceColumnView::IncludeExactly(const QStringList &names)
{
    for (int row = 0; row < m_grid.RowCount(); ++row)
        m_grid.SetIncluded(row, names.contains(m_grid.SourceName(row)));
}

bool TTableItemMapSourceColumnView::Validate()
{
    if (!IncludedNames().isEmpty())
        return true;
    ReportInvalid(m_grid.Widget(), QStringLiteral("please select items"));
    return false;
}
