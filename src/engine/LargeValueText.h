#pragma once

#include "engine/RejectedRow.h"

#include <QString>
#include <QStringList>

class TDataReader;
class TDbLargeValue;

// What the engine says of a value kept in a file (see TDbLargeValue) where
// it would quote or measure the text of other values, read in pieces so
// that the value is never held whole.
class TLargeValueText
{
public:
    // The text's first maxChars characters, with "..." when it is longer.
    static QString Head(const TDbLargeValue &value, int maxChars);
    // The same of the text without its leading and trailing white space
    // (as QString::trimmed).
    static QString TrimmedHead(const TDbLargeValue &value, int maxChars);
    static qint64 TrimmedLength(const TDbLargeValue &value);

    // The reader's current row: the texts by column, a value kept in a file
    // in largeValues instead (its text left empty).
    static void ReadRow(TDataReader &reader, int columns, QStringList &texts, TLargeValues &largeValues);

private:
    static qint64 LeadingSpaces(const TDbLargeValue &value);
    static qint64 TrailingSpaces(const TDbLargeValue &value);
};
