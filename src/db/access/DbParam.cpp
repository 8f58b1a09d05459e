/*
 * Keeps the value and the stream exclusive. A new value drops any stream. Loading a stream sets
 * the value to a typed NULL and records where a random-access stream starts.
 */
#include "db/access/DbParam.h"

#include <utility>

void TDbParam::setValue(const TDbValue &value)
{
    m_stream.reset();
    m_value = value;
}

void TDbParam::setValue(TDbValue &&value)
{
    m_stream.reset();
    m_value = std::move(value);
}

void TDbParam::loadFromStream(std::unique_ptr<QIODevice> stream, TFieldType type)
{
    m_value = TDbValue::null(type);
    m_stream = std::move(stream);
    m_streamStart = m_stream && !m_stream->isSequential() ? m_stream->pos() : 0;
}

void TDbParam::clear()
{
    m_stream.reset();
    m_value = TDbValue();
}
