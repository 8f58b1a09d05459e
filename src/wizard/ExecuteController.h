#pragma once

#include "wizard/DataConvertController.h"

class TConvertSession;

// Runs the session from the run page. This base keeps the session; the run
// page brings the controller that executes it and shows its progress.
class TExecuteController : public TDataConvertController
{
public:
    virtual void SetSession(TConvertSession *session) { m_session = session; }
    // Returns when the run has ended.
    virtual void Execute() {}
    virtual void Stop() {}

protected:
    TConvertSession *Session() const { return m_session; }

private:
    TConvertSession *m_session = nullptr;
};
