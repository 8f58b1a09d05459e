#pragma once

#include <QString>

// What a batch file is made of: the session file it runs, the log file of
// the run and the batch file itself; the argument name that passes the
// session ("session").
class TBatchOptions
{
public:
    virtual ~TBatchOptions() = default;

    QString ParamName = QStringLiteral("session");
    QString SessionFile;
    QString LogFile;
    QString BatchFile;
    QString ErrorMessage;

    // The first missing name fails with its message in ErrorMessage.
    virtual bool Validate();
    virtual void CreateBatchFile() = 0;

    // The full path of the running program (or the one set for tests).
    QString GetExeName() const;
    void SetExeName(const QString &exeName) { m_exeName = exeName; }

protected:
    // Writes the platform's batch file text (BatchFileText::FileContent) as
    // the whole of BatchFile, in the locale's encoding, replacing any file;
    // off Windows the file is made executable (mode 0755). Raises
    // AppException when it cannot be written.
    void WriteBatchFile() const;

private:
    QString m_exeName;
};
