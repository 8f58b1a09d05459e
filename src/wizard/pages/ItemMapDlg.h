#pragma once

#include "wizard/pages/WizardDlg.h"

// The item map of the many-to-many kind: the grid "grdTables" pairs each
// source table with a target table, or with "To Be Created", and opens the
// field map of a row from its "Fields" cell.
class TItemMapDlg : public TWizardDlg
{
    Q_OBJECT

public:
    explicit TItemMapDlg(QWidget *parent = nullptr);
};
