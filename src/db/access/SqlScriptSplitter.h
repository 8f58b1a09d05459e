#pragma once

#include <QString>
#include <vector>

// Splits a script into statements at ";" outside strings, quoted names and
// comments. A PL/SQL block (CREATE [OR REPLACE] FUNCTION / PROCEDURE /
// PACKAGE / TRIGGER / TYPE BODY, or DECLARE / BEGIN) runs to a line holding
// only "/"; a "/" line also ends any other statement. DECLARE GLOBAL
// TEMPORARY TABLE and cursor declarations are plain statements.
struct TSqlScriptSplitter
{
    struct TStatement
    {
        QString sql;   // without the terminating ";" or "/" and trimmed
        int line = 0;  // first line of the statement, from 1
    };

    static std::vector<TStatement> split(const QString &script);
};
