#pragma once

#include "wizard/pages/WizardDlg.h"

// The target of the many-to-many kind: a schema, with its tables listed,
// and how every table is loaded.
class TSelectDestDBSchemaDlg : public TWizardDlg
{
    Q_OBJECT

public:
    explicit TSelectDestDBSchemaDlg(QWidget *parent = nullptr);
};
