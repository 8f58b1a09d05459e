/*
 * Binds one source query page by delegating to the embedded query package, which is the part
 * TQuerySourceController hands to its query controller.
 */
#pragma once

#include "wizard/SourceQueryUIPackage.h"
#include "wizard/SourceUIPackage.h"

// One source query.
class TQuerySourceUIPackage : public TSourceUIPackage
{
public:
    void BindControls(QWidget *page) override { SourceQueryUIPackage.BindControls(page); }

    TSourceQueryUIPackage SourceQueryUIPackage;
};
