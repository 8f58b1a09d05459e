#pragma once

#include "wizard/pages/WizardDlg.h"

// Pages whose controls this version does not offer yet. They keep their
// place in the wizard, so that it can be walked through, and say so; the
// session keeps the settings of these pages as they were loaded.
class TPendingPageDlg : public TWizardDlg
{
    Q_OBJECT

public:
    TPendingPageDlg(const QString &formName, const QString &note, QWidget *parent);
};

// Item map of the many-to-many kind.
class TItemMapDlg : public TPendingPageDlg
{
    Q_OBJECT

public:
    explicit TItemMapDlg(QWidget *parent = nullptr);
};
