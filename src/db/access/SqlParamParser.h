#pragma once

#include <QString>
#include <QStringList>

// Finds ":name" parameters in SQL and rewrites them to "?" markers. Literals,
// quoted names, comments, "::" casts and ":=" assignments are left alone; an
// existing "?" counts as a marker of an unnamed parameter.
struct TSqlParamParser
{
    struct TResult
    {
        QString sql;              // with "?" markers
        QStringList markerNames;  // one per marker, in order ("" for a plain "?")
        QStringList paramNames;   // distinct names in order of first use (case-insensitive)
    };

    static TResult parse(const QString &sql);
};
