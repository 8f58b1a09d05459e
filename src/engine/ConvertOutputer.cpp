/*
 * Connects an outputer's five handlers to a convert status through one shared link. This lets
 * Detach tell its own handlers apart from handlers installed later, and clear only its own. Each
 * handler holds a shared pointer to a pointer to the outputer. The outputer keeps only a weak
 * pointer, which expires once the status has dropped every handler.
 */
#include "engine/ConvertOutputer.h"

#include "app/AppException.h"
#include "engine/ConvertStatus.h"

struct TConvertOutputer::THandler
{
    // Detach compares this pointer by identity to recognise handlers installed by the current
    // Attach.
    std::shared_ptr<TConvertOutputer *> Link;
    void (TConvertOutputer::*Method)(TConvertStatus &);

    void operator()(TConvertStatus &status) const { ((*Link)->*Method)(status); }
};

TConvertOutputer::~TConvertOutputer()
{
    Detach();
}

void TConvertOutputer::SetStatus(TConvertStatus *status)
{
    if (status == m_status)
        return;
    Detach();
    m_status = status;
}

void TConvertOutputer::Attach()
{
    if (!m_status)
        throw AppException(QStringLiteral("The outputer has no convert status to attach to."));
    Detach();
    // Every Attach makes a fresh link. Handlers from earlier calls were removed by the Detach just
    // above.
    auto link = std::make_shared<TConvertOutputer *>(this);
    m_status->OnError = THandler{link, &TConvertOutputer::HandleError};
    m_status->OnStopReason = THandler{link, &TConvertOutputer::HandleStopReason};
    m_status->OnStart = THandler{link, &TConvertOutputer::HandleStart};
    m_status->OnEnd = THandler{link, &TConvertOutputer::HandleEnd};
    m_status->OnProgress = THandler{link, &TConvertOutputer::HandleProgress};
    m_link = link;
}

void TConvertOutputer::Detach()
{
    // The link is locked before it is reset, so it can still be compared below. If it has already
    // expired, the status may be gone and is not touched.
    const std::shared_ptr<TConvertOutputer *> link = m_link.lock();
    m_link.reset();
    if (!link || !m_status)
        return;
    for (TConvertStatus::TEvent *event : {&m_status->OnError, &m_status->OnStopReason, &m_status->OnStart,
                                          &m_status->OnEnd, &m_status->OnProgress}) {
        const THandler *handler = event->target<THandler>();
        // A handler someone else installed over ours is a different target or carries a different
        // link, so it stays.
        if (handler && handler->Link == link)
            *event = nullptr;
    }
}

bool TConvertOutputer::IsAttached() const
{
    return !m_link.expired();
}

double TConvertOutputer::FinishedElapsedMs(const TConvertStatus &status)
{
    // Example: start 1000 and end 4500 give 3500 ms. An end of 0, or one earlier than the start,
    // falls back to the time elapsed so far.
    if (status.EndTick >= status.StartTick && status.EndTick > 0)
        return status.EndTick - status.StartTick;
    return status.ElapsedMs();
}
