#pragma once

#include "db/access/DbTimestamp.h"
#include "db/access/FieldType.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <variant>

// One value of a parameter or a parameter-array cell: NULL of a field type,
// or a typed value. NULL is never confused with an empty text.
class TDbValue
{
public:
    enum TKind { vkNull, vkText, vkInt32, vkInt64, vkDouble, vkBool, vkTimestamp, vkBytes };

    TDbValue() = default;

    static TDbValue null(TFieldType type) { TDbValue v; v.m_type = type; return v; }
    static TDbValue text(const QString &value, TFieldType type = ftString);
    static TDbValue int32(qint32 value) { return TDbValue(value, ftInteger); }
    static TDbValue int64(qint64 value) { return TDbValue(value, ftLargeint); }
    static TDbValue float64(double value) { return TDbValue(value, ftFloat); }
    static TDbValue boolean(bool value) { return TDbValue(value, ftBoolean); }
    static TDbValue timestamp(const TDbTimestamp &value, TFieldType type = ftDateTime);
    static TDbValue bytes(const QByteArray &value, TFieldType type = ftVarBytes);

    TKind kind() const { return static_cast<TKind>(m_data.index()); }
    TFieldType type() const { return m_type; }
    bool isNull() const { return kind() == vkNull; }

    // The stored value; the caller checks kind() first.
    const QString &asText() const { return std::get<QString>(m_data); }
    qint32 asInt32() const { return std::get<qint32>(m_data); }
    qint64 asInt64() const { return std::get<qint64>(m_data); }
    double asDouble() const { return std::get<double>(m_data); }
    bool asBool() const { return std::get<bool>(m_data); }
    const TDbTimestamp &asTimestamp() const { return std::get<TDbTimestamp>(m_data); }
    const QByteArray &asBytes() const { return std::get<QByteArray>(m_data); }

    // Invalid QVariant for NULL; QDateTime for time stamps.
    QVariant toVariant() const;

private:
    template <typename T>
    TDbValue(T value, TFieldType type) : m_data(std::move(value)), m_type(type) {}

    std::variant<std::monostate, QString, qint32, qint64, double, bool, TDbTimestamp, QByteArray> m_data;
    TFieldType m_type = ftUnknown;
};
