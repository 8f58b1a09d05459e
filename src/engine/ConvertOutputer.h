#pragma once

#include "engine/Outputer.h"

#include <memory>

class TConvertStatus;

// An outputer that follows the rows of the item being converted through the
// five events of its TConvertStatus.
//
// Attach installs handlers on the status; Detach removes them again, but only
// those this outputer installed and that are still in place. The destructor
// detaches, so a status that outlives its outputer never calls into a freed
// object. A status freed first takes the handlers with it, which the
// outputer notices: it then leaves the freed status alone.
class TConvertOutputer : public TOutputer
{
public:
    ~TConvertOutputer() override;

    TConvertStatus *Status() const { return m_status; }
    // Another status first detaches from the current one.
    void SetStatus(TConvertStatus *status);

    // Connects OnError, OnStopReason, OnStart, OnEnd and OnProgress of the
    // status to the handlers below, replacing earlier handlers of this
    // outputer. Raises AppException when no status was set.
    void Attach() override;
    void Detach();
    bool IsAttached() const;

protected:
    virtual void HandleError(TConvertStatus &status) = 0;
    virtual void HandleStopReason(TConvertStatus &status) = 0;
    virtual void HandleStart(TConvertStatus &status) = 0;
    virtual void HandleEnd(TConvertStatus &status) = 0;
    virtual void HandleProgress(TConvertStatus &status) = 0;

    // The run time of a finished item: end tick minus start tick; while no
    // later end tick is known, the time since the start.
    static double FinishedElapsedMs(const TConvertStatus &status);

private:
    struct THandler;

    TConvertStatus *m_status = nullptr;
    // Shared with the installed handlers; expires when the status drops all
    // of them (replaced, or the status freed).
    std::weak_ptr<TConvertOutputer *> m_link;
};
