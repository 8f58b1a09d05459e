#pragma once

#include "wizard/DestSetController.h"

class TDestTableView;
class TTableDestOptions;

// The destination of the one-to-one and many-to-one kinds: one target
// table of the target side, chosen on the target page.
class TTableDestController : public TDestSetController
{
public:
    void SetOptions(TDataConvertModel *options) override;
    void SetSourceSetOptions(TSourceSetOptions *options) override;
    // Proposes the target table named like the source item.
    void SourceChanged() override;
    // The rows of the chosen target table, in a target SQL window.
    void ViewResult() override;

protected:
    void CreateView() override;
    void DoLoadSessionOptions() override;
    void DoSaveSessionOptions() override;

private:
    TTableDestOptions *m_tableOptions = nullptr;
    TDestTableView *m_view = nullptr;
};
