#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A row that a writer accepted at first and the target did not keep after
// all: its source position, its source texts in reader order, and why.
struct TRejectedRow
{
    QString Position;
    QStringList Values;
    QString Message;
};

using TRejectedRows = QList<TRejectedRow>;
