/*
 * Runs a modal field-mapping dialog for one item, with a controller that is set from outside. The
 * constructor binds the dialog's controls into the package, and SetFieldMapController hands that
 * package to the controller. ShowFor first pushes the current source and destination options into
 * the controller, then runs the dialog. OK is refused while the controller's check fails.
 */
#include "wizard/FieldsMapper.h"

#include "app/NameValueList.h"
#include "session/DestOptions.h"
#include "wizard/FieldMapUIPackage.h"
#include "wizard/FieldMapView.h"
#include "wizard/TableFieldMapController.h"
#include "wizard/pages/MapFieldsDlg.h"

TFieldsMapper::TFieldsMapper()
    : m_dialog(std::make_unique<TMapFieldsDlg>()), m_package(std::make_unique<TFieldMapUIPackage>())
{
    m_package->BindControls(m_dialog.get());
    // With no controller set, the lambda answers true, so OK closes the dialog without any check.
    m_dialog->OnAccept = [this] { return !m_controller || m_controller->Validate(); };
}

TFieldsMapper::~TFieldsMapper() = default;

void TFieldsMapper::SetFieldMapController(TTableFieldMapController *controller)
{
    m_controller = controller;
    if (m_controller)
        m_controller->InitUI(m_package.get());
}

void TFieldsMapper::Prepare(const QString &itemName)
{
    if (!m_controller)
        return;
    m_controller->SetSourceOptions(m_sourceOptions);
    m_controller->SetDestOptions(m_destOptions);
    // A missing map-string list counts the same as an item with no stored string.
    const bool stored = m_mapStrings && m_mapStrings->Contains(itemName);
    if (!stored) {
        // With no stored string, DestChanged lets the controller propose a fresh mapping instead
        // of restoring one.
        m_controller->DestChanged();
        return;
    }
    // The choices are the fields of the item's table as it is now.
    if (m_destOptions)
        m_destOptions->AfterLoad();
    m_controller->SetMapString(m_mapStrings->Value(itemName));
}

bool TFieldsMapper::ShowFor(const QString &itemName)
{
    Prepare(itemName);
    return m_dialog->exec() == QDialog::Accepted;
}

QString TFieldsMapper::GetMapString() const
{
    return m_controller ? m_controller->GetMapString() : QString();
}
