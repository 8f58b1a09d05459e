#pragma once

#include "wizard/SourceSetController.h"

class TSourceController;

// The source area of a one-item session: one source item controller, made
// for the role "SourceController" of the item type.
class T1ItemSourceSetController : public TSourceSetController
{
public:
    explicit T1ItemSourceSetController(const QString &itemType);

    void SetOptions(TDataConvertModel *options) override;
    TSourceController *ItemController() const { return m_itemController; }

protected:
    void InitUIForSubControllers() override;

private:
    TSourceController *m_itemController;
};
