/*
 * Shows HTML help pages compiled into the program's Help resource in one reusable window. ShowPage
 * keeps a single viewer alive through a QPointer and routes each request to OpenPage, which falls
 * back to the contents page when a page is not shipped. Resource registration happens before any
 * page lookup, from both the constructor and HasPage.
 */
#include "ui/HelpViewer.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

// Resources of a static library are registered by hand.
static void InitHelpResources()
{
    // The lambda runs only on the first call, as a static local is initialised once, so the
    // resource is registered once however often this is called.
    static const bool done = [] {
        Q_INIT_RESOURCE(Help);
        return true;
    }();
    (void)done;
}

THelpViewer::THelpViewer(QWidget *parent)
    : QDialog(parent)
{
    InitHelpResources();
    setObjectName(QStringLiteral("HelpViewer"));
    setWindowTitle(QStringLiteral("Lumenbridge Help"));
    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("tbHelp"));
    // Links to outside addresses are opened by the system rather than inside the help window.
    m_browser->setOpenExternalLinks(true);
    auto *buttons = new QDialogButtonBox(this);
    auto *back = buttons->addButton(QStringLiteral("&Back"), QDialogButtonBox::ActionRole);
    auto *contents = buttons->addButton(QStringLiteral("C&ontents"), QDialogButtonBox::ActionRole);
    buttons->addButton(QDialogButtonBox::Close);
    // Back follows the browser's history, and backwardAvailable keeps the button enabled only
    // while there is a page to return to.
    connect(back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    back->setEnabled(false);
    connect(contents, &QPushButton::clicked, this, [this] { OpenPage(QStringLiteral("index.html")); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_browser, 1);
    layout->addWidget(buttons);
    resize(640, 520);
}

QUrl THelpViewer::PageUrl(const QString &page)
{
    // "qrc:/help/" is the form the browser loads; HasPage checks the same file under the ":/help/"
    // resource path.
    return QUrl(QStringLiteral("qrc:/help/") + page);
}

bool THelpViewer::HasPage(const QString &page)
{
    // Registered here too, since HasPage is static and may be called before any viewer exists.
    InitHelpResources();
    return QFile::exists(QStringLiteral(":/help/") + page);
}

void THelpViewer::OpenPage(const QString &page)
{
    if (HasPage(page)) {
        m_browser->setSource(PageUrl(page));
        return;
    }
    m_browser->setSource(PageUrl(QStringLiteral("index.html")));
    // The note is inserted into the contents page just loaded; the requested name is escaped so it
    // shows as plain text.
    m_browser->insertHtml(QStringLiteral("<p><i>There is no help page \"%1\"; these are the contents.</i></p>")
                              .arg(page.toHtmlEscaped()));
}

QUrl THelpViewer::CurrentPage() const
{
    return m_browser->source();
}

THelpViewer *THelpViewer::ShowPage(const QString &page, QWidget *parent)
{
    // One help window for the whole program, opened again at each request.
    static QPointer<THelpViewer> viewer;
    if (!viewer) {
        // The top-level window of parent becomes the owner; parent counts only when a new viewer
        // is made.
        viewer = new THelpViewer(parent ? parent->window() : nullptr);
        // Closing deletes the viewer and the QPointer turns null, so the next call makes a new
        // one.
        viewer->setAttribute(Qt::WA_DeleteOnClose);
    }
    viewer->OpenPage(page);
    viewer->show();
    // Raise and activateWindow bring an already open viewer to the front.
    viewer->raise();
    viewer->activateWindow();
    return viewer;
}
