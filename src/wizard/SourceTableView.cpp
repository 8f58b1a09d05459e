/*
 * Lists the tables of one schema from the connected source dictionary, and also its views when the
 * views flag is set. SetSchema and SetShowViews refill the list only when their value changes. A
 * refill selects the previous entry again by name, and changes to the list go out through
 * DoChange.
 */
#include "wizard/SourceTableView.h"

#include "app/UserMessage.h"
#include "db/DBDictionary.h"
#include "session/SourceSide.h"
#include "wizard/ComboUtil.h"
#include "wizard/SourceTableUIPackage.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>

TSourceTableView::TSourceTableView(TSourceTableUIPackage &package)
    : m_label(package.lblSourceTable), m_tables(package.cbbSourceTable), m_showData(package.btnShowSourceTableData),
      m_dictionary(SourceSide::ConnectedDictionary())
{
    FillTables();
    ControlEvents::SetHandler(m_tables, QStringLiteral("OnChange"), [this](QObject *sender) { DoChange(sender); });
    RegisterEvent(m_tables, QStringLiteral("OnChange"));
    // Showing a table's rows needs the main window's SQL window, which the
    // pages of this program do not reach: the button stays hidden.
    if (m_showData)
        m_showData->hide();
}

void TSourceTableView::FillTables()
{
    // The current text is read before the refill replaces the entries; when it is empty, nothing
    // is reselected.
    const QString remembered = m_tables->currentText();
    // An empty schema falls back to the source side's current or default one, so the first fill
    // from the constructor has a schema to read.
    if (m_schema.isEmpty())
        m_schema = SourceSide::CurrentOrDefaultSchema();
    QStringList names;
    // With no connected dictionary, the refill leaves the list empty.
    if (m_dictionary) {
        names = m_dictionary->GetTables(m_schema);
        // Example: with the flag on, tables A and B and view V give A, B, V, with the views after
        // the tables.
        if (m_showViews)
            names += m_dictionary->GetViews(m_schema);
    }
    DisableEvents();
    ComboUtil::SetItems(m_tables, names);
    if (!remembered.isEmpty())
        ComboUtil::SelectByName(m_tables, remembered);
    EnableEvents();
}

void TSourceTableView::SetSchema(const QString &name)
{
    if (name == m_schema)
        return;
    m_schema = name;
    FillTables();
}

void TSourceTableView::SetShowViews(bool flag)
{
    if (flag == m_showViews)
        return;
    m_showViews = flag;
    FillTables();
}

QString TSourceTableView::GetTable() const
{
    // The text is trimmed, so a name typed with spaces is saved without them and blank text fails
    // Validate.
    return m_tables->currentText().trimmed();
}

void TSourceTableView::SelectTable(const QString &name)
{
    // A missing non-empty name brings a message; an empty name never does.
    if (!ComboUtil::SelectByName(m_tables, name) && !name.isEmpty())
        UserMessage().ShowMessage(QStringLiteral("Source DB Table: \"") + name + QStringLiteral("\" not exists."));
}

bool TSourceTableView::Validate()
{
    if (!GetTable().isEmpty())
        return true;
    ReportInvalid(m_tables, QStringLiteral("choice or input table name"));
    return false;
}
