#pragma once

#include "wizard/FieldMapController.h"

// The field map of a kind without one on its pages (many-to-many: the
// item map keeps a mapping per item): it shows, loads, saves and proposes
// nothing.
class TNullFieldMapController : public TFieldMapController
{
public:
    QString DetectDateFormat(const QString &, int) override { return QString(); }
    void LoadSourceFields() override {}
    void LoadDestFields() override {}
    void SetDestOptions(TDestOptions *) override {}
    void SourceChanged() override {}
    void DestChanged() override {}

protected:
    void DoLoadSessionOptions() override {}
    void DoSaveSessionOptions() override {}
};
