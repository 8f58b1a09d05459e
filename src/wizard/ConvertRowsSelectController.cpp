/*
 * Connects the summary page's rows choice to the session's rows options. The view fills and
 * watches the mode combo and shows count and skip only for a mode other than the first. The
 * controller copies mode, count and skip between the view and the options.
 */
#include "wizard/ConvertRowsSelectController.h"

#include "session/ConvertRowsSelectOptions.h"
#include "wizard/CheckedCast.h"
#include "wizard/ConvertRowsSelectUIPackage.h"
#include "wizard/WizardNames.h"

#include <QComboBox>
#include <QLabel>
#include <QSpinBox>

namespace {
const QString AllRows = QStringLiteral("All");
const QString PartRows = QStringLiteral("Part");
} // namespace

TConvertRowsSelectView::TConvertRowsSelectView(TConvertRowsSelectUIPackage &package)
    : m_mode(package.cbbConvertRows), m_rows(package.edtConvertRows), m_skip(package.edtSkipRows),
      m_skipLabel(package.lblSkipRows)
{
    // Items from the page design are kept; only an empty combo gets the two defaults.
    if (m_mode->count() == 0)
        m_mode->addItems({AllRows, PartRows});
    // Visibility is updated before DoChange, so the fields already match the new mode when the
    // change is reported.
    ControlEvents::SetHandler(m_mode, QStringLiteral("OnChange"), [this](QObject *sender) {
        ShowPartFields(m_mode->currentIndex() != 0);
        DoChange(sender);
    });
    ControlEvents::SetHandler(m_rows, QStringLiteral("OnChange"), [this](QObject *sender) { DoChange(sender); });
    ControlEvents::SetHandler(m_skip, QStringLiteral("OnChange"), [this](QObject *sender) { DoChange(sender); });
    RegisterEvent(m_mode, QStringLiteral("OnChange"));
    RegisterEvent(m_rows, QStringLiteral("OnChange"));
    // Silenced so that choosing the first mode during construction is not reported as a change.
    DisableEvents();
    m_mode->setCurrentIndex(0);
    ShowPartFields(false);
    EnableEvents();
}

void TConvertRowsSelectView::ShowPartFields(bool visible)
{
    m_rows->setVisible(visible);
    m_skip->setVisible(visible);
    m_skipLabel->setVisible(visible);
}

void TConvertRowsSelectView::Show(const QString &mode, qint64 rows, qint64 skip)
{
    DisableEvents();
    // MatchFixedString compares without letter case. An unknown mode leaves the current selection,
    // and visibility follows whatever is selected.
    const int index = m_mode->findText(mode, Qt::MatchFixedString);
    if (index >= 0)
        m_mode->setCurrentIndex(index);
    ShowPartFields(m_mode->currentIndex() != 0);
    // The options hold 64-bit counts but the spin boxes hold int, so a larger value is clamped to
    // the box maximum before the cast.
    m_rows->setValue(static_cast<int>(std::min<qint64>(rows, m_rows->maximum())));
    m_skip->setValue(static_cast<int>(std::min<qint64>(skip, m_skip->maximum())));
    EnableEvents();
}

QString TConvertRowsSelectView::Mode() const
{
    return m_mode->currentText();
}

qint64 TConvertRowsSelectView::Rows() const
{
    // "All" saves a count of 0 whatever the hidden field holds; skip is saved as shown in both
    // modes.
    return Mode() == AllRows ? 0 : m_rows->value();
}

qint64 TConvertRowsSelectView::Skip() const
{
    return m_skip->value();
}

void TConvertRowsSelectController::SetOptions(TDataConvertModel *options)
{
    TDataConvertController::SetOptions(options);
    m_rowsOptions = CheckedCast<TConvertRowsSelectOptions>(options, WizardNames::DeclaredModel);
}

void TConvertRowsSelectController::CreateView()
{
    auto *package = CheckedCast<TConvertRowsSelectUIPackage>(UIPackage(), WizardNames::DeclaredPackage);
    auto view = std::make_unique<TConvertRowsSelectView>(*package);
    m_view = view.get();
    SetView(std::move(view));
}

void TConvertRowsSelectController::DoLoadSessionOptions()
{
    m_view->Show(m_rowsOptions->LoadRowsType, m_rowsOptions->LoadRows, m_rowsOptions->SkipRows);
}

void TConvertRowsSelectController::DoSaveSessionOptions()
{
    m_rowsOptions->LoadRowsType = m_view->Mode();
    m_rowsOptions->LoadRows = m_view->Rows();
    m_rowsOptions->SkipRows = m_view->Skip();
}
