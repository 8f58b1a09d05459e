/*
 * Writes a convert run's messages to the log through the base Output. Row errors and the stop
 * reason go out as given. At the end come the source and target descriptions, then one summary
 * line of converted rows, elapsed time and failed rows.
 */
#include "engine/LogConvertOutputer.h"

#include "engine/ConvertStatus.h"
#include "engine/ElapsedTimeText.h"

void TLogConvertOutputer::HandleError(TConvertStatus &status)
{
    Output(status.LastError);
}

void TLogConvertOutputer::HandleStopReason(TConvertStatus &status)
{
    Output(status.StopMessage);
}

void TLogConvertOutputer::HandleEnd(TConvertStatus &status)
{
    // Both descriptions or neither: when only one is known, neither is written.
    if (!status.SourceDescription.isEmpty() && !status.TargetDescription.isEmpty()) {
        Output(status.SourceDescription);
        Output(status.TargetDescription);
    }
    QString line = QString::number(status.ConvertedRows) + QStringLiteral(" records") + QStringLiteral("    Elapsed: ")
                   + ElapsedTimeText(FinishedElapsedMs(status));
    if (status.ErrorRows > 0)
        line += QStringLiteral(".  ") + QString::number(status.ErrorRows) + QStringLiteral(" rows can not convert.");
    Output(line);
}
