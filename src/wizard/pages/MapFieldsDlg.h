#pragma once

#include <QDialog>
#include <functional>

class QPushButton;
class QTableWidget;

// "Map Fields": the field mapping of one item of a many-to-many
// conversion, in the grid "grdFields" (Include, Source Field, Destination
// Field, Date Format; the NULLIF column hidden), with OK, Cancel, Select
// All and Select None. OK closes the dialog only when OnAccept, if set,
// agrees.
class TMapFieldsDlg : public QDialog
{
    Q_OBJECT

public:
    explicit TMapFieldsDlg(QWidget *parent = nullptr);

    std::function<bool()> OnAccept;

    QTableWidget *grdFields = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;
    QPushButton *btnSelectAll = nullptr;
    QPushButton *btnSelectNone = nullptr;

private:
    void Accept();
};
