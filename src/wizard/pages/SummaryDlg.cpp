#include "wizard/pages/SummaryDlg.h"

#include "session/ConvertSession.h"
#include "wizard/pages/PageParts.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TSummaryDlg::TSummaryDlg(const QString &formName, QWidget *parent) : TWizardDlg(formName, parent)
{
    QWidget *area = WorkArea();
    memSummary = new QPlainTextEdit(area);
    memSummary->setObjectName(QStringLiteral("memSummary"));
    memSummary->setReadOnly(true);
    memSummary->setMaximumHeight(memSummary->fontMetrics().height() * 5);
    auto *layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(PageParts::NewLabel(QString(), tr("S&ummary"), memSummary, area));
    layout->addWidget(memSummary);
    layout->addWidget(PageParts::NewPendingNote(
                          tr("Choosing the rows to convert, the errors to allow and the log file on this page is not "
                             "built yet: the session keeps these settings as they were loaded."),
                          area),
                      1);
}

void TSummaryDlg::SetSession(TConvertSession &session)
{
    memSummary->setPlainText(session.Describe());
}

TPreviewSummaryDlg::TPreviewSummaryDlg(QWidget *parent) : TSummaryDlg(QStringLiteral("PreviewSummaryDlg"), parent)
{
}

TSimpleSummaryDlg::TSimpleSummaryDlg(QWidget *parent) : TSummaryDlg(QStringLiteral("SimpleSummaryDlg"), parent)
{
}
