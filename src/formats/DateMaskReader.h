#pragma once

#include <QString>

class TCompiledDateMask;

// Reads a date text by a mask of the detector's notation ("dd/mm/yyyy",
// "mon dd yyyy hh:miAM", "yyyy-mm-ddThh24:mi:ss.fffTZR", ...) and writes it
// in ISO form, for databases that take ISO texts but cannot read a mask:
// "yyyy-mm-dd", "hh:mi:ss" or "yyyy-mm-dd hh:mi:ss", with the fraction
// digits the text had. Codes are read without case: yyyy, yy (years below
// 50 are 20yy, others 19yy), mm, mon (English month names, short or long),
// dd, dy (a day name, skipped), hh24, hh (12-hour with AM/PM), mi, ss, runs
// of f, AM (AM/PM), TZR (a zone, read and dropped: the local time stays).
// A blank in the mask stands for one or more blanks, "T" for "T" or a
// blank; every other character must be there as it is.
namespace DateMaskReader {

struct TResult
{
    bool Ok = false;
    QString Iso;
    QString Error; // why the text does not fit, when not Ok
};

TResult Read(const QString &value, const QString &mask);
// The same with a mask compiled beforehand.
TResult Read(const QString &value, const TCompiledDateMask &mask);
// Whether the mask has a year, month or day code.
bool HasDatePart(const QString &mask);
// Whether the mask has an hour, minute or second code.
bool HasTimePart(const QString &mask);

} // namespace DateMaskReader
