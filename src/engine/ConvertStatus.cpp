/*
 * Reset and Finish stamp their ticks from the steady clock before raising OnStart or OnEnd, so
 * handlers already see cleared counters or the end tick. Events without a handler are skipped.
 */
#include "engine/ConvertStatus.h"

#include <chrono>

void TConvertStatus::Reset()
{
    ConvertedRows = 0;
    ErrorRows = 0;
    StopMessage.clear();
    LastError.clear();
    StartTick = NowMs();
    Raise(OnStart);
}

void TConvertStatus::Finish()
{
    EndTick = NowMs();
    Raise(OnEnd);
}

double TConvertStatus::ElapsedMs() const
{
    return NowMs() - StartTick;
}

void TConvertStatus::FixTotal()
{
    // E.g. an estimated TotalRows of 1000 with 980 converted and no error rows becomes 980. With
    // any error row, the estimate stays.
    if (ConvertedRows != TotalRows && ErrorRows == 0)
        TotalRows = ConvertedRows;
}

double TConvertStatus::NowMs()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

void TConvertStatus::Raise(const TEvent &event)
{
    if (event)
        event(*this);
}
