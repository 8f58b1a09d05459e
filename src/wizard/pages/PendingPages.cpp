/*
 * Fills a placeholder page with a single note stretched across the work area; each concrete
 * pending page supplies only its form name and the note text built by PendingText.
 */
#include "wizard/pages/PendingPages.h"

#include "wizard/pages/PageParts.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

QString PendingText(const QString &what)
{
    // QString::arg replaces both %1 markers, so the given phrase, such as "item map", appears in
    // both sentences.
    return QStringLiteral("Choosing the %1 in the wizard is not built yet.\n"
                          "A session opened from a file keeps its %1 settings as they are; "
                          "a new session can be saved and its file completed by hand.")
        .arg(what);
}

} // namespace

TPendingPageDlg::TPendingPageDlg(const QString &formName, const QString &note, QWidget *parent)
    : TWizardDlg(formName, parent)
{
    auto *layout = new QVBoxLayout(WorkArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(PageParts::NewPendingNote(note, WorkArea()), 1);
}

TItemMapDlg::TItemMapDlg(QWidget *parent)
    : TPendingPageDlg(QStringLiteral("ItemMapDlg"), PendingText(QStringLiteral("item map")), parent)
{
}
