#pragma once

#include <QString>

// Recognises the parts of SQL text that are not code: string literals
// ('...' with doubled quotes, E'...' escapes, Oracle's q'[...]' with any
// delimiter), quoted names ("...", [...],
// `...`), dollar-quoted bodies ($tag$...$tag$), line comments (--) and block
// comments (/* */). Unterminated ones run to the end of the text.
struct TSqlTextScanner
{
    enum TPartKind { pkCode, pkString, pkQuotedName, pkLineComment, pkBlockComment };

    // When a non-code part starts at pos: its kind and end (one past its last
    // character). Otherwise pkCode and end = pos.
    static TPartKind partAt(const QString &sql, qsizetype pos, qsizetype &end);
};
