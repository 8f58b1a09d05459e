/*
 * Builds a new subset reader over the given reader and keeps it. The one before is freed, so a
 * pointer from an earlier Wrap is no longer valid.
 */
#include "engine/PartColumnDataReaderAdapter.h"

TPartColumnDataReader *TPartColumnDataReaderAdapter::Wrap(TDataReader *reader, const QStringList &columnMap)
{
    m_reader = std::make_unique<TPartColumnDataReader>(reader, columnMap);
    return m_reader.get();
}
