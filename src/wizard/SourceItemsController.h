/*
 * Declares the controller for a set source's chosen items. It keeps typed pointers to its options
 * and to the view it creates, and ItemsView returns null until CreateView has run.
 */
#pragma once

#include "wizard/DataConvertController.h"

class TSourceItemsOptions;
class TSourceItemsView;

// Edits the chosen items of a set source.
class TSourceItemsController : public TDataConvertController
{
public:
    void SetOptions(TDataConvertModel *options) override;
    TSourceItemsView *ItemsView() const { return m_view; }

protected:
    void CreateView() override;
    void DoLoadSessionOptions() override;
    void DoSaveSessionOptions() override;

private:
    TSourceItemsOptions *m_itemsOptions = nullptr;
    TSourceItemsView *m_view = nullptr;
};
