#pragma once

#include <QString>

// ISO date texts for kinds whose databases read ISO texts but no masks: the
// value is read by the resolved detector format (DateMaskReader).
namespace IsoDateText {

// Whether a format names a mask that can be read: not empty, not "Auto
// Detect", not a spreadsheet format (those values arrive as ISO texts
// already) and not "Cannot Detect".
bool IsReadableFormat(const QString &format);
// The mask of a format; "ISODate" stands for yyyy-mm-ddThh24:mi:ss.fffTZR.
QString MaskOf(const QString &format);
// The value in ISO form. A value whose format is not readable stays as it
// is, except that a value nothing could detect raises; a value that does
// not fit its format raises AppException with the reason.
QString FromChosenFormat(const QString &value, const QString &resolvedFormat);

} // namespace IsoDateText
