/*
 * Moves the source set to an item and tells the destination options where that item stands in the
 * sequence.
 */
#include "session/NTo1ItemMapOptions.h"

#include "app/AppException.h"
#include "session/DestOptions.h"
#include "session/DestSetOptions.h"
#include "session/SourceSetOptions.h"

bool TNTo1ItemMapOptions::Equals(const TDataConvertModel &other) const
{
    return dynamic_cast<const TNTo1ItemMapOptions *>(&other) != nullptr;
}

void TNTo1ItemMapOptions::SelectItem(int index)
{
    if (!m_sourceSet || !m_destSet || !m_destSet->GetDestOptions())
        throw AppException(QStringLiteral("TNTo1ItemMapOptions.SelectItem: the session has no source or destination."));
    m_sourceSet->SelectItem(index);
    TDestOptions *dest = m_destSet->GetDestOptions();
    // With three items only index 2 is last (2 + 1 == 3). With one item, index 0 is both first and
    // last.
    m_lastSelectedIsLast = index + 1 == ItemCount();
    dest->SetInSequence(true);
    dest->SetIsFirstItem(index == 0);
    dest->SetIsLastItem(m_lastSelectedIsLast);
}
