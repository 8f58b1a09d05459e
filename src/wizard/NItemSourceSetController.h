#pragma once

#include "wizard/SourceSetController.h"

class TNItemSourceSetOptions;

// The source area of a set session: the choice controller made for the role
// "SourceSetChoiceController" of the item type.
class TNItemSourceSetController : public TSourceSetController
{
public:
    // setType: "SetTypeNTo1" or "SetTypeNToN".
    TNItemSourceSetController(const QString &itemType, const QString &setType);

    void SetOptions(TDataConvertModel *options) override;
    // The choice reaches the options (the wizard's Next).
    void SaveChoice();
    const QString &SetType() const { return m_setType; }
    TDataConvertController *ChoiceController() const { return m_choiceController; }
    TNItemSourceSetOptions *NItemSourceSetOptions() const { return m_setOptions; }

protected:
    void InitUIForSubControllers() override;

private:
    QString m_setType;
    TDataConvertController *m_choiceController;
    TNItemSourceSetOptions *m_setOptions = nullptr;
};
