/*
 * Hands out the special format names as function-local statics, each built on first call and
 * returned by reference. Two spellings of the detection failure exist side by side: CannotDetect
 * is the detector's mixed-case answer. CannotDetectColumn is the upper-case form, against which
 * callers compare upper-cased results.
 */
#include "formats/DateFormatNames.h"

namespace DateFormatNames {

const QString &CannotDetect()
{
    static const QString name = QStringLiteral("Cannot Detect");
    return name;
}

const QString &CannotDetectColumn()
{
    static const QString name = QStringLiteral("CANNOT DETECT");
    return name;
}

const QString &AutoDetect()
{
    static const QString name = QStringLiteral("Auto Detect");
    return name;
}

const QString &DetectPerRecord()
{
    static const QString name = QStringLiteral("detect per record");
    return name;
}

const QString &ExcelDate()
{
    static const QString name = QStringLiteral("Excel Date");
    return name;
}

const QString &ExcelTime()
{
    static const QString name = QStringLiteral("Excel Time");
    return name;
}

const QString &ExcelDateTime()
{
    static const QString name = QStringLiteral("Excel DateTime");
    return name;
}

const QString &IsoDate()
{
    static const QString name = QStringLiteral("ISODate");
    return name;
}

const QString &DefaultDetectorFormat()
{
    static const QString name = QStringLiteral("yyyy-mm-dd hh24:mi:ss");
    return name;
}

} // namespace DateFormatNames
