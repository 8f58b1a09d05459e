/*
 * Shows an error report as a bold one-line summary over the full text, with buttons to copy it,
 * save it to a file or view the in-memory debug log. SetReport fills both parts from one text;
 * ReportText, used by copy and save, reads the details box back, so they pass on the
 * line-ending-normalised text rather than the argument as given. TWindowErrorReporter is the
 * IErrorReporter that runs this form modally for each report.
 */
#include "ui/ErrorReportForm.h"

#include "app/Log.h"
#include "app/MemoryLogAppender.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// "Exception: <first line>" gives the summary without the prefix.
QString SummaryOf(const QString &report)
{
    // Section index 0 takes the text up to the first "\n"; trimmed also drops a trailing "\r".
    QString first = report.section(QLatin1Char('\n'), 0, 0).trimmed();
    const QString prefix = QStringLiteral("Exception: ");
    // "Exception: Table not found\n..." gives "Table not found"; a first line without the prefix
    // is used as it stands.
    if (first.startsWith(prefix))
        first = first.mid(prefix.size());
    // An empty or blank first line still gives the label a text.
    return first.isEmpty() ? QStringLiteral("An error occurred.") : first;
}

} // namespace

TErrorReportForm::TErrorReportForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ErrorReportForm"));
    setWindowTitle(QStringLiteral("Error Report"));

    auto *icon = new QLabel(this);
    // The icon is sized like a message-box icon of the current style.
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this).pixmap(iconSize));
    icon->setAlignment(Qt::AlignTop);
    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("lblMessage"));
    m_summary->setWordWrap(true);
    // Selectable so the summary can be copied on its own.
    m_summary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont bold = m_summary->font();
    bold.setBold(true);
    m_summary->setFont(bold);
    auto *top = new QHBoxLayout;
    top->addWidget(icon);
    top->addWidget(m_summary, 1);

    auto *detailsLabel = new QLabel(QStringLiteral("&Details:"), this);
    m_details = new QPlainTextEdit(this);
    m_details->setObjectName(QStringLiteral("memReport"));
    m_details->setReadOnly(true);
    // No wrapping keeps each line of the report on one row.
    m_details->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The buddy lets Alt+D, from "&Details", move focus to the report text.
    detailsLabel->setBuddy(m_details);

    auto *buttons = new QDialogButtonBox(this);
    auto *copy = buttons->addButton(QStringLiteral("&Copy"), QDialogButtonBox::ActionRole);
    auto *save = buttons->addButton(QStringLiteral("&Save As..."), QDialogButtonBox::ActionRole);
    auto *log = buttons->addButton(QStringLiteral("Show &Log"), QDialogButtonBox::ActionRole);
    // The Close button has the reject role, so it and Escape reach reject through the rejected
    // signal.
    auto *close = buttons->addButton(QDialogButtonBox::Close);
    close->setDefault(true);
    connect(copy, &QPushButton::clicked, this, &TErrorReportForm::CopyReport);
    connect(save, &QPushButton::clicked, this, &TErrorReportForm::SaveReport);
    connect(log, &QPushButton::clicked, this, &TErrorReportForm::ShowRunLog);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(detailsLabel);
    layout->addWidget(m_details, 1);
    layout->addWidget(buttons);
    resize(620, 360);
}

void TErrorReportForm::SetReport(const QString &report)
{
    m_summary->setText(SummaryOf(report));
    // A copy of report is normalised and the argument is left unchanged; the details then hold
    // only "\n" endings.
    m_details->setPlainText(QString(report).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

QString TErrorReportForm::ReportText() const
{
    return m_details->toPlainText();
}

void TErrorReportForm::CopyReport()
{
    QApplication::clipboard()->setText(ReportText());
}

void TErrorReportForm::SaveReport()
{
    const QString fileName = QFileDialog::getSaveFileName(this, QStringLiteral("Save Error Report"),
                                                          QStringLiteral("error-report.txt"),
                                                          QStringLiteral("Text File (*.txt)"));
    // An empty name means the file dialog was cancelled.
    if (fileName.isEmpty())
        return;
    QFile file(fileName);
    // Text mode writes line endings in the platform's form; a failure to open or to write shows
    // the file's own error text.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)
        || file.write(ReportText().toUtf8()) < 0) {
        QMessageBox::warning(this, windowTitle(),
                             QStringLiteral("Cannot write \"%1\": %2").arg(fileName, file.errorString()));
    }
}

void TErrorReportForm::ShowRunLog()
{
    // A plain modal dialog on the stack; the text box and layout are its children and go with it
    // when the function returns.
    QDialog viewer(this);
    viewer.setWindowTitle(QStringLiteral("Log"));
    auto *text = new QPlainTextEdit(&viewer);
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The log text is taken once when the button is pressed; entries logged while the viewer is
    // open are not shown.
    text->setPlainText(TLog::DebugMemoryLog()->Text());
    auto *layout = new QVBoxLayout(&viewer);
    layout->addWidget(text);
    viewer.resize(700, 420);
    viewer.exec();
}

void TWindowErrorReporter::ShowErrorReport(const QString &message)
{
    // The active window may be null, and the form then has no parent; exec blocks until the form
    // is closed.
    TErrorReportForm form(QApplication::activeWindow());
    form.SetReport(message);
    form.exec();
}
