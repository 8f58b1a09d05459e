#pragma once

#include "wizard/DataConvertController.h"

class TConvertMiscOptions;
class TConvertMiscUIPackage;

// The errors to allow and the run's log file. The log file is only chosen
// through the browse button; a file that cannot be written is refused when
// chosen.
class TConvertMiscController : public TDataConvertController
{
public:
    void SetOptions(TDataConvertModel *options) override;

    // The folder "Lumenbridge" of the user's application data, today's
    // date as yyyymmdd and ".log".
    static QString DefaultLogFile();
    // Empty when the file can be created and written, else the reason. An
    // existing file is left as it was.
    static QString LogFileProblem(const QString &fileName);

protected:
    void CreateView() override;
    void DoLoadSessionOptions() override;
    void DoSaveSessionOptions() override;

private:
    void CheckLogFile();
    void BrowseLogFile();

    TConvertMiscOptions *m_miscOptions = nullptr;
    TConvertMiscUIPackage *m_package = nullptr;
};
