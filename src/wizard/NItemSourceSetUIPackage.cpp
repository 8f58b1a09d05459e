/*
 * Holds a choice package made by the factory for the item type, plus the item and set type names.
 */
#include "wizard/NItemSourceSetUIPackage.h"

#include "wizard/WizardObjectFactory.h"

TNItemSourceSetUIPackage::TNItemSourceSetUIPackage(const QString &itemType, const QString &setType)
    : m_choice(WizardObjectFactory::NewSourceSetChoiceUIPackage(itemType)), m_itemType(itemType), m_setType(setType)
{
}

TNItemSourceSetUIPackage::~TNItemSourceSetUIPackage() = default;
