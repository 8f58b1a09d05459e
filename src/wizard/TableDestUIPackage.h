/*
 * Holds pointers to the target-table controls of a destination page. Each pointer starts null and
 * is usable only after BindControls has found it on the page.
 */
#pragma once

#include "wizard/UIPackage.h"

class QAbstractButton;
class QComboBox;
class QLabel;

// The target table part of a destination page.
class TTableDestUIPackage : public TPartUIPackage
{
public:
    void BindControls(QWidget *page) override;

    QLabel *lblDestSchema = nullptr;
    QComboBox *cbbDestSchema = nullptr;
    QComboBox *cbbDestTable = nullptr;
    QAbstractButton *btnNewTable = nullptr;
    QAbstractButton *btnRefreshTables = nullptr;
    QAbstractButton *btnShowTableData = nullptr;  // optional
    QAbstractButton *btnShowTableCount = nullptr; // optional
    QComboBox *cbbLoadType = nullptr;
    QLabel *lblUpdateKey = nullptr;
    QComboBox *cbbUpdateKey = nullptr;
};
