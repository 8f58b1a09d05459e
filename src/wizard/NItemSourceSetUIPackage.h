#pragma once

#include "wizard/UIPackage.h"

#include <memory>

// The source area of a set session: the choice bundle made for the role
// "SourceSetChoiceUIPackage" of the item type.
class TNItemSourceSetUIPackage : public TPartUIPackage
{
public:
    TNItemSourceSetUIPackage(const QString &itemType, const QString &setType);
    ~TNItemSourceSetUIPackage() override;

    void BindControls(QWidget *page) override { m_choice->BindControls(page); }

    TPartUIPackage *ChoiceUIPackage() const { return m_choice.get(); }
    const QString &ItemType() const { return m_itemType; }
    const QString &SetType() const { return m_setType; }

private:
    std::unique_ptr<TPartUIPackage> m_choice;
    QString m_itemType;
    QString m_setType;
};
