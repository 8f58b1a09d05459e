#pragma once

#include "wizard/PreviewController.h"

#include <QPointer>

class QTableWidget;

// The summary page's preview: up to ten source rows under the names of the
// target fields they go to; source columns that are not converted are
// hidden. The grid is filled again whenever it is shown, so it always
// follows the latest source and mapping.
class TGridPreviewController : public TPreviewController
{
public:
    ~TGridPreviewController() override;

    void SourceChanged() override;
    void FieldMapChanged() override;
    // The header of each source column: its target field, or empty when it
    // is not converted.
    QStringList Headers() const;

protected:
    void CreateView() override;
    void DoLoadSessionOptions() override;

private:
    class TShowWatcher;

    void FillRows();
    void ShowHeaders();
    void HideUnconverted();
    QList<int> SelectedColumns() const;

    QPointer<QTableWidget> m_grid;
    TShowWatcher *m_watcher = nullptr;
};
