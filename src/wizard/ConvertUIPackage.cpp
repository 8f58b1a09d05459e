/*
 * Makes one bundle per wizard area, chosen by the conversion kind, and binds them all to one page
 * on request.
 */
#include "wizard/ConvertUIPackage.h"

#include "wizard/WizardObjectFactory.h"

// m_kind keeps a reference, so the caller's kind options must outlive the package. Members are
// built in declaration order, which puts misc before execute.
TConvertUIPackage::TConvertUIPackage(const TConvertTypeOptions &kind)
    : m_sourceArea(WizardObjectFactory::NewSourceAreaUIPackage(kind)),
      m_destArea(WizardObjectFactory::NewDestAreaUIPackage(kind)),
      m_itemMap(WizardObjectFactory::NewItemMapUIPackage(kind)),
      m_fieldMap(WizardObjectFactory::NewFieldMapUIPackage(kind)),
      m_preview(WizardObjectFactory::NewPreviewUIPackage(kind)),
      m_rowsSelect(WizardObjectFactory::NewRowsSelectUIPackage()),
      m_misc(WizardObjectFactory::NewMiscUIPackage()),
      m_execute(WizardObjectFactory::NewExecuteUIPackage(kind)),
      m_kind(kind)
{
}

TConvertUIPackage::~TConvertUIPackage() = default;

// Every bundle binds against the same page, so each can only take the controls it finds there.
void TConvertUIPackage::BindControls(QWidget *page)
{
    m_sourceArea->BindControls(page);
    m_destArea->BindControls(page);
    m_itemMap->BindControls(page);
    m_fieldMap->BindControls(page);
    m_preview->BindControls(page);
    m_rowsSelect->BindControls(page);
    m_execute->BindControls(page);
    m_misc->BindControls(page);
}
