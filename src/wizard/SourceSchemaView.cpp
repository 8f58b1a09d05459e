/*
 * Shows the schemas of the connected source dictionary next to the views flag. When the dictionary
 * has no schemas, the list and its label are hidden and the check box moves into the list's grid
 * cell. GetSchema then answers from the source side instead of the list. Both controls report
 * changes through DoChange and are registered as events.
 */
#include "wizard/SourceSchemaView.h"

#include "app/UserMessage.h"
#include "db/DBDictionary.h"
#include "session/SourceSide.h"
#include "wizard/ComboUtil.h"
#include "wizard/SourceSchemaUIPackage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

TSourceSchemaView::TSourceSchemaView(TSourceSchemaUIPackage &package)
    : m_label(package.lblSourceSchema), m_schemas(package.cbbSourceSchema), m_showViews(package.chkShowViews),
      m_dictionary(SourceSide::ConnectedDictionary())
{
    // The list is hidden before FillSchemas runs, so the SelectSchema call inside it sees the
    // hidden list and leaves it alone.
    if (m_dictionary && !m_dictionary->HasSchemas())
        HideSchemaList();
    FillSchemas();
    ControlEvents::SetHandler(m_schemas, QStringLiteral("OnChange"), [this](QObject *sender) { DoChange(sender); });
    ControlEvents::SetHandler(m_showViews, QStringLiteral("OnClick"), [this](QObject *sender) { DoChange(sender); });
    RegisterEvent(m_schemas, QStringLiteral("OnChange"));
    RegisterEvent(m_showViews, QStringLiteral("OnClick"));
}

void TSourceSchemaView::HideSchemaList()
{
    m_label->hide();
    m_schemas->hide();
    // The check box takes the place of the list.
    QWidget *area = m_schemas->parentWidget();
    auto *grid = area ? qobject_cast<QGridLayout *>(area->layout()) : nullptr;
    const int index = grid ? grid->indexOf(m_schemas) : -1;
    // Without a grid layout, or when the list is not in it, the two controls are only hidden and
    // the check box stays where it is.
    if (index < 0)
        return;
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    grid->removeWidget(m_showViews);
    // Re-adding the check box with the list's row, column and spans moves it into the cell the
    // hidden list occupies.
    grid->addWidget(m_showViews, row, column, rowSpan, columnSpan);
}

void TSourceSchemaView::FillSchemas()
{
    // Without a connected dictionary the list keeps whatever items it already had.
    if (!m_dictionary)
        return;
    DisableEvents();
    ComboUtil::SetItems(m_schemas, m_dictionary->HasSchemas() ? m_dictionary->GetSchemas() : QStringList());
    SelectSchema(SourceSide::CurrentOrDefaultSchema());
    EnableEvents();
}

QString TSourceSchemaView::GetSchema() const
{
    // A kind without schemas keeps the one its dictionary names.
    if (m_dictionary && !m_dictionary->HasSchemas())
        return SourceSide::CurrentOrDefaultSchema();
    return m_schemas->currentText();
}

void TSourceSchemaView::SelectSchema(const QString &name)
{
    // An empty name or a hidden list leaves the selection unchanged. A name the list lacks brings
    // a message to the user.
    if (name.isEmpty() || m_schemas->isHidden())
        return;
    if (!ComboUtil::SelectByName(m_schemas, name))
        UserMessage().ShowMessage(QStringLiteral("Source DB Schema: \"") + name + QStringLiteral("\" not exists."));
}

bool TSourceSchemaView::GetShowViews() const
{
    return m_showViews->isChecked();
}

void TSourceSchemaView::SetShowViews(bool flag)
{
    m_showViews->setChecked(flag);
}

bool TSourceSchemaView::Validate()
{
    // An empty list passes, so a source without schemas is never blocked. Otherwise the list's
    // text must not be empty.
    if (m_schemas->count() == 0 || !m_schemas->currentText().isEmpty())
        return true;
    ReportInvalid(m_schemas, QStringLiteral("choice or input schema name"));
    return false;
}
