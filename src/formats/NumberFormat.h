#pragma once

#include <QString>

// The textual form of a number column, detected once per column from its
// first value. nfUndefined marks a column whose form is not known yet; the
// detection never answers it.
enum TNumberFormat {
    nfUndefined,
    nfNethedland, // comma as the decimal mark ("12,5", "1.234,5", "100-")
    nfBoolean,
    nfHex,
    nfDollar,
    nfNumberInt,
    nfNumberLong,
    nfNormal
};

// The enumerator's own name ("nfNormal"), as written to the debug log.
QString NumberFormatName(TNumberFormat format);
