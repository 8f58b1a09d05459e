#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

// Reads the alias names a tnsnames.ora defines: the names before each "="
// outside parentheses. "#" starts a comment to the end of the line (at the
// start of a line or after a blank or symbol); SQL comments and quoted texts
// are blanks; a trailing ".WORLD" (any case) is not part of a name; "a, b =
// (...)" defines both names. A value that is not in parentheses runs to the
// end of its line and is never taken for a name.
//
// "IFILE = path" includes another file in its place; a relative path is
// relative to the folder of the including file. An include of a file that is
// already being read raises AppException (a cycle); a missing file adds
// nothing.
class TTnsNamesReader
{
public:
    // The aliases of a text; its includes are followed relative to folder,
    // or not at all when folder is empty.
    QStringList AliasesOfText(const QString &text, const QString &folder = QString());
    // The aliases of a file and the files it includes.
    QStringList AliasesOfFile(const QString &fileName);

private:
    void Include(const QString &path, const QString &folder, QStringList &aliases);

    QSet<QString> m_openFiles;
};
