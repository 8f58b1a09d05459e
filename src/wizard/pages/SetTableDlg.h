#pragma once

#include "wizard/pages/WizardDlg.h"

// The target table of the one-to-one and many-to-one kinds: schema, an
// existing or new table, the load type and, for updates, the update key.
class TSetTableDlg : public TWizardDlg
{
    Q_OBJECT

public:
    explicit TSetTableDlg(QWidget *parent = nullptr);
};
