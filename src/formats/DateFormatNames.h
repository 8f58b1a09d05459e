#pragma once

#include <QString>

// Format names with a meaning of their own for detection and parsing.
namespace DateFormatNames {

// The detector's answer when no pattern matches.
const QString &CannotDetect();           // "Cannot Detect"
// The column detection's answer when nothing is recognised.
const QString &CannotDetectColumn();     // "CANNOT DETECT"
// First entry of the format choices: let the target database convert.
const QString &AutoDetect();             // "Auto Detect"
// A chosen format (compared without case) that detects every value anew.
const QString &DetectPerRecord();        // "detect per record"
const QString &ExcelDate();              // "Excel Date"
const QString &ExcelTime();              // "Excel Time"
const QString &ExcelDateTime();          // "Excel DateTime"
const QString &IsoDate();                // "ISODate"
// The detector format whose target notation is a parser's default.
const QString &DefaultDetectorFormat();  // "yyyy-mm-dd hh24:mi:ss"

} // namespace DateFormatNames
