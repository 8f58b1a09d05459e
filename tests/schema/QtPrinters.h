#pragma once

// The QString printer comes with the test-server helpers; one definition for
// every test binary that shares them.
#include "db_access/TestServers.h"

#include <QStringList>
#include <ostream>

// Readable failure messages for lists of texts in assertions.
inline void PrintTo(const QStringList &list, std::ostream *os)
{
    *os << '[';
    for (qsizetype i = 0; i < list.size(); ++i)
        *os << (i ? ", " : "") << '"' << list.at(i).toStdString() << '"';
    *os << ']';
}
