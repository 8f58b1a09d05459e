#pragma once

#include "wizard/pages/WizardDlg.h"

// The target table of the one-to-one and many-to-one kinds: schema, an
// existing or new table, the load type and, for updates, the update key;
// below them the "Columns Map" grid that maps the source columns to the
// table's fields.
class TSetTableDlg : public TWizardDlg
{
    Q_OBJECT

public:
    explicit TSetTableDlg(QWidget *parent = nullptr);

private:
    QWidget *NewFieldsPart(QWidget *area);
};
