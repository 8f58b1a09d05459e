#pragma once

#include "engine/ConvertSessionExecutor.h"
#include "engine/GridBatchOutputer.h"
#include "engine/ProgressBatchOutputer.h"
#include "engine/ProgressConvertOutputer.h"
#include "wizard/ExecuteController.h"
#include "wizard/RunPageViews.h"

#include <memory>

class TConvertExecuteUIPackage;

// Runs the session on the window's thread: the converter lets the window's
// events through at a throttled pace, so the page repaints and Stop is
// heard while rows are converted, and the progress model is updated only
// every UpdateInterval rows.
class TConvertSessionExecuteController : public TExecuteController
{
public:
    TConvertSessionExecuteController();
    ~TConvertSessionExecuteController() override;

    void SetSession(TConvertSession *session) override;
    // Checks both connections, then runs the session into the page.
    void Execute() override;
    void Stop() override;

    TConvertSessionExecutor &Executor() { return m_executor; }
    TProgressConvertOutputer &Outputer() { return m_outputer; }

protected:
    void CreateView() override;
    virtual void BindBatchOutput() {}

private:
    TConvertSessionExecutor m_executor;
    TProgressConvertOutputer m_outputer;
    std::unique_ptr<TProgressBarView> m_progressView;
    std::unique_ptr<TMessageListView> m_messageView;
};

// Sets: the progress over the items and, when the page has one, the grid of
// the items with their coloured status.
class TNItemConvertSessionExecuteController : public TConvertSessionExecuteController
{
public:
    TNItemConvertSessionExecuteController();
    ~TNItemConvertSessionExecuteController() override;

    TProgressBatchOutputer &BatchOutputer() { return m_batchOutputer; }
    // The run leaves the session on its last item; the source pages show
    // the first again afterwards, as they did before the run.
    void Execute() override;

protected:
    void BindBatchOutput() override;

private:
    void ShowFirstSourceItem();

    class TBothBatchOutputers;

    TProgressBatchOutputer m_batchOutputer;
    TGridBatchOutputer m_gridOutputer;
    std::unique_ptr<TProgressBarView> m_batchView;
    std::unique_ptr<TItemGridView> m_gridView;
    std::unique_ptr<TBothBatchOutputers> m_both;
};
