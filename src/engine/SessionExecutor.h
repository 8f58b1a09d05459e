#pragma once

class IExecutableSession;
class TConvertOutputer;

// Runs a whole session and reports through a convert outputer (not owned).
class TSessionExecutor
{
public:
    virtual ~TSessionExecutor() = default;

    virtual void SetSession(IExecutableSession *session) { m_session = session; }
    // True when the run reached its end without a failure outside the items.
    virtual bool Execute() = 0;
    virtual void Stop() = 0;

    void SetOutputer(TConvertOutputer *outputer) { m_outputer = outputer; }
    IExecutableSession *Session() const { return m_session; }
    TConvertOutputer *Outputer() const { return m_outputer; }

private:
    IExecutableSession *m_session = nullptr;
    TConvertOutputer *m_outputer = nullptr;
};
