/*
 * Builds values through the private constructor, whose argument type picks the variant
 * alternative, and turns a value back into a QVariant by its kind.
 */
#include "db/access/DbValue.h"

TDbValue TDbValue::text(const QString &value, TFieldType type)
{
    return TDbValue(value, type);
}

TDbValue TDbValue::timestamp(const TDbTimestamp &value, TFieldType type)
{
    return TDbValue(value, type);
}

TDbValue TDbValue::bytes(const QByteArray &value, TFieldType type)
{
    return TDbValue(value, type);
}

QVariant TDbValue::toVariant() const
{
    switch (kind()) {
    case vkNull: return QVariant();
    case vkText: return asText();
    case vkInt32: return asInt32();
    case vkInt64: return asInt64();
    case vkDouble: return asDouble();
    case vkBool: return asBool();
    // Goes through QDateTime, so the nanosecond fraction is cut to milliseconds.
    case vkTimestamp: return asTimestamp().toDateTime();
    case vkBytes: return asBytes();
    }
    return QVariant();
}
