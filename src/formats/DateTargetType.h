#pragma once

// What a date conversion expression must produce: the target column is a
// timestamp with time zone (ftTimeStampOffset), a timestamp (ftTimeStamp),
// or any other date or time type (ftDate, ftTime, ftDateTime). The caller
// maps its column's field type onto these; this layer knows no field types.
enum class TDateTargetType {
    DateTime,
    TimeStamp,
    TimeStampOffset
};
