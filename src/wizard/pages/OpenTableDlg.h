#pragma once

#include "wizard/pages/WizardDlg.h"

// The source page of one table: schema, "Show Views", table and its
// sample rows.
class TOpenTableDlg : public TWizardDlg
{
    Q_OBJECT

public:
    explicit TOpenTableDlg(QWidget *parent = nullptr);
};
