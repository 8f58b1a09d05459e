#pragma once

#include "session/ItemMapSourceColumnOptions.h"

// The source tables of a many-to-many map: the entry list starts from the
// session's chosen source tables.
class TTableItemMapSourceColumnOptions : public TItemMapSourceColumnOptions
{
public:
    // The first of "SelectedItems", "SelectedTables", "Tables" (comma-
    // delimited, double quotes honoured) that names tables replaces the
    // entry list; when none does, the list stays as it is.
    void LoadFromFile(TMyIniFile &file, const QString &section) override;
};
