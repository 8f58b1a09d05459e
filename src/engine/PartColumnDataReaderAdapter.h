#pragma once

#include "engine/PartColumnDataReader.h"

#include <memory>

// Owns the column-subset reader that a source option group currently hands
// out; the wrapped reader stays the caller's.
class TPartColumnDataReaderAdapter
{
public:
    // Replaces (and frees) the previous subset reader.
    TPartColumnDataReader *Wrap(TDataReader *reader, const QStringList &columnMap);
    TPartColumnDataReader *Current() const { return m_reader.get(); }

private:
    std::unique_ptr<TPartColumnDataReader> m_reader;
};
