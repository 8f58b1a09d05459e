/*
 * The item count is the source set's, or zero when no source set is attached.
 */
#include "session/ItemMapOptions.h"

#include "session/SourceSetOptions.h"

int TItemMapOptions::ItemCount() const
{
    return m_sourceSet ? m_sourceSet->ItemCount() : 0;
}
