#pragma once

#include "wizard/pages/WizardDlg.h"

// The source page of a set of tables: the schema, "Show Views" and the
// tables to include, with a filter for long lists. It is the first page
// and has no Back button.
class TSelectSourceDBSchemaDlg : public TWizardDlg
{
    Q_OBJECT

public:
    explicit TSelectSourceDBSchemaDlg(QWidget *parent = nullptr);
};
