/*
 * Builds the summary pages. A read-only session description comes first, then run options for
 * rows, error limit and log file, then a Check Values button with a hidden output box. The base
 * constructor adds these to one vertical layout in that order. TPreviewSummaryDlg appends a
 * preview grid and TSimpleSummaryDlg a stretch after them, reaching that layout through the work
 * area. Check Values hands control to OnCheckValues, and ShowCheckedValues displays the results.
 */
#include "wizard/pages/SummaryDlg.h"

#include "session/ConvertSession.h"
#include "wizard/pages/PageParts.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <limits>

namespace {

// Names the control and returns it, so construction and naming stay in one expression.
template <class T>
T *Named(T *control, const char *name)
{
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

QSpinBox *NewCountEdit(const char *name, QWidget *parent)
{
    auto *edit = Named(new QSpinBox(parent), name);
    // Counts range from 0 to the largest int and show group separators, so 1000000 reads as
    // 1,000,000 in an English locale.
    edit->setRange(0, std::numeric_limits<int>::max());
    edit->setGroupSeparatorShown(true);
    return edit;
}

} // namespace

TSummaryDlg::TSummaryDlg(const QString &formName, QWidget *parent) : TWizardDlg(formName, parent)
{
    QWidget *area = WorkArea();
    memSummary = Named(new QPlainTextEdit(area), "memSummary");
    memSummary->setReadOnly(true);
    // About five text lines high, so the options below stay visible.
    memSummary->setMaximumHeight(memSummary->fontMetrics().height() * 5);
    m_layout = new QVBoxLayout(area);
    m_layout->setContentsMargins(0, 0, 0, 0);
    // With an empty name, NewLabel leaves the object name unset.
    m_layout->addWidget(PageParts::NewLabel(QString(), tr("S&ummary"), memSummary, area));
    m_layout->addWidget(memSummary);
    // Run options come before the check row because both append to m_layout in call order.
    AddRunOptions(area);
    AddCheckValues(area);
}

void TSummaryDlg::AddCheckValues(QWidget *area)
{
    m_checkValuesRow = new QHBoxLayout();
    m_checkValuesRow->setObjectName(QStringLiteral("layCheckValues"));
    btnCheckValues = Named(new QPushButton(tr("Check &Values"), area), "btnCheckValues");
    btnCheckValues->setToolTip(tr("Read every source row and check each value against its target column; "
                                  "nothing is written"));
    m_checkValuesRow->addWidget(btnCheckValues);
    m_checkValuesRow->addStretch(1);
    m_layout->addLayout(m_checkValuesRow);
    memCheckValues = Named(new QPlainTextEdit(area), "memCheckValues");
    memCheckValues->setReadOnly(true);
    memCheckValues->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Capped at twelve lines and not wrapped, so long messages scroll sideways instead of pushing
    // the page down.
    memCheckValues->setMaximumHeight(memCheckValues->fontMetrics().height() * 12);
    // Stays hidden until the first check starts or ShowCheckedValues is called.
    memCheckValues->hide();
    m_layout->addWidget(memCheckValues);
    connect(btnCheckValues, &QPushButton::clicked, this, [this] { CheckValues(); });
}

void TSummaryDlg::CheckValues()
{
    // Without a handler the click does nothing, so the button is never left disabled.
    if (!OnCheckValues)
        return;
    btnCheckValues->setEnabled(false);
    memCheckValues->setPlainText(tr("Checking values..."));
    memCheckValues->show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The guard restores the cursor and re-enables the button when this method returns, also if
    // the handler throws; the handler runs synchronously inside that window.
    const auto restore = qScopeGuard([this] {
        QApplication::restoreOverrideCursor();
        btnCheckValues->setEnabled(true);
    });
    // If the handler never calls ShowCheckedValues, the box keeps showing "Checking values...".
    OnCheckValues(this);
}

void TSummaryDlg::ShowCheckedValues(const QStringList &lines)
{
    // Replaces the placeholder or earlier results with one line per message and shows the box,
    // also when called without a click.
    memCheckValues->setPlainText(lines.join(QLatin1Char('\n')));
    memCheckValues->show();
}

void TSummaryDlg::AddRunOptions(QWidget *area)
{
    auto *grid = new QGridLayout();
    auto *rowsMode = Named(new QComboBox(area), "cbbConvertRows");
    // Index 0 is All and index 1 is Part.
    rowsMode->addItems({QStringLiteral("All"), QStringLiteral("Part")});
    auto *rows = NewCountEdit("edtConvertRows", area);
    auto *skip = NewCountEdit("edtSkipRows", area);
    // NewLabel gets no name here, so Named sets lblSkipRows on the returned label.
    auto *skipLabel = Named(PageParts::NewLabel(QString(), tr("rows, s&kip first"), skip, area), "lblSkipRows");
    auto *rowsLine = new QHBoxLayout();
    rowsLine->addWidget(rowsMode);
    rowsLine->addWidget(rows);
    rowsLine->addWidget(skipLabel);
    rowsLine->addWidget(skip);
    rowsLine->addStretch(1);
    grid->addWidget(PageParts::NewLabel(QString(), tr("Convert &rows:"), rowsMode, area), 0, 0);
    grid->addLayout(rowsLine, 0, 1);

    auto *errors = NewCountEdit("edtErrorsToAllow", area);
    errors->setToolTip(tr("0: no limit"));
    auto *errorsLine = new QHBoxLayout();
    errorsLine->addWidget(errors);
    errorsLine->addStretch(1);
    grid->addWidget(PageParts::NewLabel(QString(), tr("&Errors to allow:"), errors, area), 1, 0);
    grid->addLayout(errorsLine, 1, 1);

    auto *logFile = Named(new QLineEdit(area), "edtLogFile");
    auto *browse = Named(new QPushButton(tr("..."), area), "btnLogFile");
    browse->setToolTip(tr("Choose the log file"));
    auto *logLine = new QHBoxLayout();
    logLine->addWidget(logFile, 1);
    logLine->addWidget(browse);
    // The label's buddy is the browse button, so its mnemonic moves focus to the button rather
    // than to the path field.
    grid->addWidget(PageParts::NewLabel(QString(), tr("&Log file:"), browse, area), 2, 0);
    grid->addLayout(logLine, 2, 1);
    grid->setColumnStretch(1, 1);
    m_layout->addLayout(grid);
}

void TSummaryDlg::SetSession(TConvertSession &session)
{
    // Shows the session's description as is; nothing else on the page is filled from the session
    // here.
    memSummary->setPlainText(session.Describe());
}

TPreviewSummaryDlg::TPreviewSummaryDlg(QWidget *parent) : TSummaryDlg(QStringLiteral("PreviewSummaryDlg"), parent)
{
    QWidget *area = WorkArea();
    // The base constructor set a QVBoxLayout on the work area, so this cast holds; the preview
    // goes below the check row.
    auto *layout = static_cast<QVBoxLayout *>(area->layout());
    grdPreview = Named(PageParts::NewSampleGrid(area), "grdPreview");
    layout->addWidget(PageParts::NewLabel(QString(), tr("&Preview"), grdPreview, area));
    layout->addWidget(grdPreview, 1);
}

TSimpleSummaryDlg::TSimpleSummaryDlg(QWidget *parent) : TSummaryDlg(QStringLiteral("SimpleSummaryDlg"), parent)
{
    // A final stretch keeps the controls at the top when the dialog grows.
    static_cast<QVBoxLayout *>(WorkArea()->layout())->addStretch(1);
}
