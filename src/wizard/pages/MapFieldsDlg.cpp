/*
 * A modal dialog that holds a field grid with Select All, Select None, OK and Cancel. OK goes
 * through Accept, which asks the optional OnAccept before it closes the dialog, while Cancel
 * rejects the dialog directly. The constructor connects only OK and Cancel; the grid and the
 * selection buttons are left for the dialog's user.
 */
#include "wizard/pages/MapFieldsDlg.h"

#include "wizard/FieldMapView.h"
#include "wizard/pages/PageParts.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TMapFieldsDlg::TMapFieldsDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("MapFieldsDlg"));
    setWindowTitle(QStringLiteral("Map Fields"));
    setModal(true);
    grdFields = PageParts::NewFieldsGrid({QStringLiteral("Include"), QStringLiteral("Source Field"),
                                          QStringLiteral("Destination Field"), QStringLiteral("Date Format"),
                                          QStringLiteral("NULLIF")},
                                         this);
    // The column index comes from TFieldMapView, so it must match the order of the headers above.
    grdFields->setColumnHidden(TFieldMapView::NullIfColumn, true);
    btnSelectAll = PageParts::NewButton(QStringLiteral("btnSelectAll"), QStringLiteral("Select All"), this);
    btnSelectNone = PageParts::NewButton(QStringLiteral("btnSelectNone"), QStringLiteral("Select None"), this);
    btnOK = PageParts::NewButton(QStringLiteral("btnOK"), QStringLiteral("OK"), this);
    // As the default button, Enter also goes through Accept.
    btnOK->setDefault(true);
    btnCancel = PageParts::NewButton(QStringLiteral("btnCancel"), QStringLiteral("Cancel"), this);

    auto *buttons = new QHBoxLayout();
    buttons->addWidget(btnSelectAll);
    buttons->addWidget(btnSelectNone);
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grdFields, 1);
    layout->addLayout(buttons);
    resize(640, 420);

    connect(btnOK, &QPushButton::clicked, this, [this] { Accept(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TMapFieldsDlg::Accept()
{
    // Without OnAccept the dialog accepts at once; a handler that returns false keeps it open and
    // nothing is shown here.
    if (OnAccept && !OnAccept())
        return;
    accept();
}
