#pragma once

#include <QStringList>

class TConvertSession;

// "Check Values" on the summary page: runs the session as a dry run (every
// source row read, every value converted and checked against its target
// column as the target would check it, nothing written; see TDryRunWriter)
// and keeps what the run said: per item the rows that would be rejected,
// by column and reason with examples, and why an item could not be checked.
class TCheckValuesRun
{
public:
    explicit TCheckValuesRun(TConvertSession &session) : m_session(session) {}

    // False when the run failed outside its items. The session is no
    // longer in dry-run mode afterwards.
    bool Execute();
    // The run's messages in order.
    const QStringList &Lines() const { return m_lines; }

private:
    TConvertSession &m_session;
    QStringList m_lines;
};
