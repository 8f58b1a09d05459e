#pragma once

#include "wizard/pages/WizardDlg.h"

// The source page of one query: the SQL editor, "Show Data" and the query's
// sample rows.
class TOpenQueryDlg : public TWizardDlg
{
    Q_OBJECT

public:
    explicit TOpenQueryDlg(QWidget *parent = nullptr);
};
