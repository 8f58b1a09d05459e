#pragma once

#include "db/access/DbValue.h"

#include <QIODevice>
#include <QString>
#include <memory>

// One statement parameter, addressed by name or position. A parameter holds
// either a value or a stream that is read when the statement executes (so a
// large object need not be held in memory twice).
//
// Streams: ftBlob, ftGraphic, ftOraBlob, ftVarBytes and ftBytes streams hold raw bytes;
// ftWideMemo and ftOraClob streams hold UTF-16 text in host byte order;
// ftMemo and ftFmtMemo streams hold UTF-8 text.
class TDbParam
{
public:
    explicit TDbParam(const QString &name = QString()) : m_name(name) {}

    const QString &name() const { return m_name; }

    void setText(const QString &value) { setValue(TDbValue::text(value, ftString)); }
    void setWideText(const QString &value) { setValue(TDbValue::text(value, ftWideString)); }
    void setInt32(qint32 value) { setValue(TDbValue::int32(value)); }
    void setInt64(qint64 value) { setValue(TDbValue::int64(value)); }
    void setDouble(double value) { setValue(TDbValue::float64(value)); }
    void setBool(bool value) { setValue(TDbValue::boolean(value)); }
    void setTimestamp(const TDbTimestamp &value, TFieldType type = ftDateTime) { setValue(TDbValue::timestamp(value, type)); }
    void setDateTime(const QDateTime &value) { setTimestamp(TDbTimestamp::fromDateTime(value), ftDateTime); }
    void setBytes(const QByteArray &value, TFieldType type = ftVarBytes) { setValue(TDbValue::bytes(value, type)); }
    void setNull(TFieldType type) { setValue(TDbValue::null(type)); }
    void setValue(const TDbValue &value);
    void setValue(TDbValue &&value);
    // The stream is read from its current position to its end at each execute;
    // a random-access stream is rewound to where it stood for the next one.
    void loadFromStream(std::unique_ptr<QIODevice> stream, TFieldType type);
    // Back to NULL of an unknown type, dropping any stream.
    void clear();

    const TDbValue &value() const { return m_value; }
    bool isNull() const { return !m_stream && m_value.isNull(); }
    TFieldType dataType() const { return m_value.type(); }
    bool hasStream() const { return m_stream != nullptr; }
    QIODevice *stream() const { return m_stream.get(); }
    qint64 streamStart() const { return m_streamStart; }

private:
    QString m_name;
    TDbValue m_value;
    std::unique_ptr<QIODevice> m_stream;
    qint64 m_streamStart = 0;
};
