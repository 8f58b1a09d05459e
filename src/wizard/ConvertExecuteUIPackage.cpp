/*
 * Binds the run page's widgets by object name into the package fields. The base package takes the
 * run's progress bar, labels and output box; the set package adds the batch progress widgets and,
 * if the page has one, the item grid.
 */
#include "wizard/ConvertExecuteUIPackage.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTableWidget>

void TConvertExecuteUIPackage::BindControls(QWidget *page)
{
    pbConvert = FindRequired<QProgressBar>(page, QStringLiteral("pbConvert"));
    lblMessage = FindRequired<QLabel>(page, QStringLiteral("lblMessage"));
    memOutput = FindRequired<QPlainTextEdit>(page, QStringLiteral("memOutput"));
    lblPercent = FindRequired<QLabel>(page, QStringLiteral("lblPercent"));
    lblNotify = FindRequired<QLabel>(page, QStringLiteral("lblNotify"));
}

void TNItemConvertExecuteUIPackage::BindControls(QWidget *page)
{
    // The base controls are bound first, so a set page carries them as well.
    TConvertExecuteUIPackage::BindControls(page);
    pbBatch = FindRequired<QProgressBar>(page, QStringLiteral("pbBatch"));
    lblBatchMessage = FindRequired<QLabel>(page, QStringLiteral("lblBatchMessage"));
    lblBatchPercent = FindRequired<QLabel>(page, QStringLiteral("lblBatchPercent"));
    lblBatchNotify = FindRequired<QLabel>(page, QStringLiteral("lblBatchNotify"));
    grdItems = FindOptional<QTableWidget>(page, QStringLiteral("grdItems"));
}
