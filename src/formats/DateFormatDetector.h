#pragma once

#include <QList>
#include <QString>

// One row of the detection table: a format name in the mask notation of the
// parsers ("yyyy-mm-dd hh24:mi:ss", "dd mon yyyy") or a special name ("Excel
// Date", "ISODate"), and the pattern that recognises it.
struct TDateFormatEntry
{
    QString FormatName;
    QString Pattern;
};

// Recognises the format of one date text by trying an ordered table of
// patterns; the first that matches names the format.
//
// The table is immutable and shared by every detector. A value costs one
// engine run over an alternation of the rows that can match it at all: the
// rows whose fixed characters ("/", "-", ":", ".", ",", "_", "T", "Z", a
// blank) the value has. Every pattern is anchored at the start and the rows keep their
// order, so the first alternative that matches is the first table row that
// matches. The texts readers make of date columns ("yyyy-mm-dd", with
// "hh:mi:ss" and a fraction) are recognised without the engine: for them
// the digits' ranges alone decide the row, as the blocks would.
class TDateFormatDetector
{
public:
    TDateFormatDetector();

    // "Cannot Detect" when no row matches. Never throws, whatever the text.
    QString DetectFormat(const QString &value) const;

    // A text in the readers' standard form that names a real day and time:
    // the format the table finds for it reads it back unchanged.
    bool IsRealStandardForm(const QString &value) const;

    // The table rows in order, patterns expanded.
    const QList<TDateFormatEntry> &Entries() const;

    // The text the patterns are matched against: trimmed, upper-cased, one
    // level of enclosing double and then single quotes removed, and
    // white-space runs longer than two characters shortened to two.
    static QString NormalizedValue(const QString &value);

private:
    struct TDetectionTable;

    // The row of a text in the standard form of the readers, within the
    // ranges of its building blocks; -1 for any other text.
    qsizetype StandardFormRow(const QString &value) const;
    const TDetectionTable &m_table;

    static const TDetectionTable &SharedTable();
};
