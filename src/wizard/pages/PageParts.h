#pragma once

#include <QString>
#include <QStringList>

class QGridLayout;
class QLabel;
class QPushButton;
class QTableWidget;
class QWidget;

// Controls that several pages share.
namespace PageParts {

// A label whose mnemonic moves the focus to the buddy control.
QLabel *NewLabel(const QString &name, const QString &text, QWidget *buddy, QWidget *parent);
// A push button with the object name the tests and the form mapper find it by.
QPushButton *NewButton(const QString &name, const QString &text, QWidget *parent);
// The label column keeps the width of its widest label, also when the
// labels above it are hidden.
void KeepLabelColumnWidth(QGridLayout *layout, int column);
// Rows as high as the grid's font needs.
void FitRowHeight(QTableWidget *grid);
// The read-only sample-row grid "grdData".
QTableWidget *NewSampleGrid(QWidget *parent);
// The note "Max show 10 records in this grid".
QLabel *NewSampleNote(QWidget *parent);
// The field-mapping grid "grdFields" with its five column captions; the
// field map's view gives the columns their editors.
QTableWidget *NewFieldsGrid(const QStringList &captions, QWidget *parent);

} // namespace PageParts
