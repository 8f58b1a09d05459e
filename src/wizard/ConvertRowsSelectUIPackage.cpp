/*
 * Finds the summary page's rows-choice controls and its error and log controls by object name and
 * puts them into their packages. Every control is required except the log browse button, which the
 * page may lack.
 */
#include "wizard/ConvertRowsSelectUIPackage.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

void TConvertRowsSelectUIPackage::BindControls(QWidget *page)
{
    cbbConvertRows = FindRequired<QComboBox>(page, QStringLiteral("cbbConvertRows"));
    edtConvertRows = FindRequired<QSpinBox>(page, QStringLiteral("edtConvertRows"));
    edtSkipRows = FindRequired<QSpinBox>(page, QStringLiteral("edtSkipRows"));
    lblSkipRows = FindRequired<QLabel>(page, QStringLiteral("lblSkipRows"));
}

void TConvertMiscUIPackage::BindControls(QWidget *page)
{
    edtErrorsToAllow = FindRequired<QSpinBox>(page, QStringLiteral("edtErrorsToAllow"));
    edtLogFile = FindRequired<QLineEdit>(page, QStringLiteral("edtLogFile"));
    btnLogFile = FindOptional<QAbstractButton>(page, QStringLiteral("btnLogFile"));
}
