#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class TDbLargeValue;

// By column, the values kept in files (see TDbLargeValue), null for the
// others; empty when a row has none.
using TLargeValues = QList<std::shared_ptr<const TDbLargeValue>>;

// A row that a writer accepted at first and the target did not keep after
// all: its source position, its source texts in reader order, and why.
// StatementFailed: the row's own statement failed (a row of a batch that
// was sent later), so it is described like a row whose write failed at
// once; otherwise the target undid it with others (a failed commit).
//
// A row the converter itself rejected while the writer held rows read
// before it waits in line with them: Description is then the converter's
// own text, and Filed tells whether the row goes to the rejected-row file.
//
// A value kept in a file is in LargeValues, with an empty text in Values.
struct TRejectedRow
{
    QString Position;
    QStringList Values;
    QString Message;
    bool StatementFailed = false;
    QString Description{};
    bool Filed = true;
    TLargeValues LargeValues{};
};

using TRejectedRows = QList<TRejectedRow>;
