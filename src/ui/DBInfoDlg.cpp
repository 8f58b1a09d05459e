/*
 * Builds a read-only text dialog with Close and Copy toolbar actions. The caller fills it through
 * Fill, and Copy puts exactly the shown text on the clipboard.
 */
#include "ui/DBInfoDlg.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

TDBInfoDlg::TDBInfoDlg(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DBInfoDlg"));
    setWindowTitle(QStringLiteral("Database Information"));
    auto *toolBar = new QToolBar(this);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QAction *close = toolBar->addAction(QStringLiteral("Close"), this, &QDialog::accept);
    close->setObjectName(QStringLiteral("actClose"));
    QAction *copy = toolBar->addAction(QStringLiteral("Copy"), this, &TDBInfoDlg::Copy);
    copy->setObjectName(QStringLiteral("actCopy"));
    // Copy also answers the platform's standard copy key sequence, not just the toolbar button.
    copy->setShortcut(QKeySequence::Copy);
    auto *pages = new QTabWidget(this);
    m_info = new QPlainTextEdit(pages);
    m_info->setObjectName(QStringLiteral("memInfo"));
    m_info->setReadOnly(true);
    pages->addTab(m_info, QStringLiteral(" Info"));
    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(toolBar);
    layout->addWidget(pages, 1);
    resize(480, 320);
}

void TDBInfoDlg::Fill(const QString &sourceInfo, const QString &targetInfo)
{
    QStringList lines;
    if (!sourceInfo.isEmpty())
        lines << QStringLiteral("[Source DB]") << sourceInfo << QString();
    if (!targetInfo.isEmpty())
        lines << QStringLiteral("[Target DB]") << targetInfo << QString();
    // GetDBInfo separates its lines with CR LF, so the joined text is normalised to '\n'
    // throughout. For a source-only call the text is "[Source DB]", the info lines and a trailing
    // newline; with both sides, the empty entry leaves a blank line between them.
    m_info->setPlainText(lines.join(QLatin1Char('\n')).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

QString TDBInfoDlg::Text() const
{
    return m_info->toPlainText();
}

void TDBInfoDlg::Copy()
{
    QApplication::clipboard()->setText(Text());
}
