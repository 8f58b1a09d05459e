#pragma once

#include "db/access/DbParam.h"

#include <QByteArray>
#include <QString>
#include <vector>

struct sqlite3_stmt;

// Binds parameter values to a prepared SQLite statement without copying
// them: it keeps a shared copy of every bound text and byte array, so the
// data SQLite points to stays alive and unchanged until the next execute,
// even while a cursor over the result is open.
class TSqliteParamBinder
{
public:
    // Drops the values of the previous execute; SQLite must no longer hold
    // them (sqlite3_clear_bindings or a finalized statement).
    void reset(sqlite3_stmt *stmt);

    void bind(int marker, const TDbParam &param);
    void bind(int marker, const TDbValue &value);

private:
    void bindText(int marker, const QString &text);
    void bindUtf8(int marker, const QByteArray &text);
    // Encodes the text as UTF-8 into the marker's own buffer, reused from
    // execute to execute, so that a text costs no allocation once the buffer
    // is big enough. False, binding nothing, for a text that has no UTF-8 form
    // (a half of a surrogate pair alone).
    bool bindEncoded(int marker, const QString &text);
    void bindBytes(int marker, const QByteArray &bytes);
    // Streams are read whole at each execute, from where they stood when set.
    void bindStream(int marker, const TDbParam &param);
    void check(int rc, int marker) const;

    sqlite3_stmt *m_stmt = nullptr;
    std::vector<QString> m_texts;
    std::vector<QByteArray> m_bytes;
    // Only ever grown: a shorter text leaves the rest of the buffer unused.
    std::vector<std::vector<char>> m_markerBuffers;
};
