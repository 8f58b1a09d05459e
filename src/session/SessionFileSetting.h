#pragma once

#include <QString>

// How the sessions of one kind are stored: the recent-files key, the file
// dialog filter, the default extension and the ini section.
struct TSessionFileSetting
{
    QString RegistryKey;
    QString FileFilter;
    QString DefaultExt;
    QString SectionName;
};
