/*
 * Builds the start dialog from two side-by-side groups of link buttons, one row per conversion
 * kind. The left group starts a new wizard. The right group opens a saved session, with a
 * drop-down of that kind's recent session files read from the registry. Every link accepts the
 * dialog and then calls the matching constructor callback with the kind and either a caption or a
 * file name. The check box writes the show-at-start setting back as soon as it is clicked.
 */
#include "ui/StartTaskDlg.h"

#include "app/AppSettings.h"
#include "session/RecentFiles.h"
#include "ui/UiGuard.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A flat, auto-raised button with its icon beside the text, widened to fill the row, so it looks
// and acts like a hyperlink.
QToolButton *LinkButton(QWidget *parent, const QString &text, const QIcon &icon)
{
    auto *button = new QToolButton(parent);
    button->setText(text);
    button->setIcon(icon);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}

} // namespace

TStartTaskDlg::TStartTaskDlg(TStartNew startNew, TOpenSession openSession, QWidget *parent)
    : QDialog(parent)
    , m_startNew(std::move(startNew))
    , m_openSession(std::move(openSession))
{
    setObjectName(QStringLiteral("StartTaskDlg"));
    setWindowTitle(QStringLiteral("Start a task - Lumenbridge"));

    auto *wizards = new QGroupBox(QStringLiteral("Wizard"), this);
    auto *wizardGrid = new QGridLayout(wizards);
    AddWizardLink(wizardGrid, 0, QStringLiteral("Import From Table"), QStringLiteral("TableToTable"),
                  QStringLiteral("Table To Table"));
    AddWizardLink(wizardGrid, 1, QStringLiteral("Import From Query"), QStringLiteral("QueryToTable"),
                  QStringLiteral("Query To Table"));
    AddWizardLink(wizardGrid, 2, QStringLiteral("Import All Tables"), QStringLiteral("TableSetToTableSet"),
                  QStringLiteral("Tables To Tables"));
    AddWizardLink(wizardGrid, 3, QStringLiteral("Import Similar Tables"), QStringLiteral("TableSetToTable"),
                  QStringLiteral("Similar Tables To 1 Table"));

    auto *sessions = new QGroupBox(QStringLiteral("Open Saved Session"), this);
    auto *sessionGrid = new QGridLayout(sessions);
    AddSessionLink(sessionGrid, 0, QStringLiteral("Import From Table"), QStringLiteral("TableToTable"),
                   QStringLiteral("TableSessions"));
    AddSessionLink(sessionGrid, 1, QStringLiteral("Import From Query"), QStringLiteral("QueryToTable"),
                   QStringLiteral("QuerySessions"));
    AddSessionLink(sessionGrid, 2, QStringLiteral("Import All Tables"), QStringLiteral("TableSetToTableSet"),
                   QStringLiteral("AllSessions"));
    AddSessionLink(sessionGrid, 3, QStringLiteral("Import Similar Tables"), QStringLiteral("TableSetToTable"),
                   QStringLiteral("SimilarTablesSessions"));

    m_doNotShow = new QCheckBox(QStringLiteral("&Do not show on start"), this);
    m_doNotShow->setObjectName(QStringLiteral("chkNotShow"));
    // The box shows the inverse of the stored setting: checked means the dialog is not shown at
    // launch.
    m_doNotShow->setChecked(!TAppSettings::ShowLaunch());
    // clicked, unlike toggled, fires only on user clicks, so setChecked above never writes the
    // setting back.
    connect(m_doNotShow, &QCheckBox::clicked, this, &TStartTaskDlg::DoNotShowClicked);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *groups = new QHBoxLayout;
    groups->addWidget(wizards);
    groups->addWidget(sessions);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_doNotShow);
    bottom->addStretch(1);
    bottom->addWidget(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addLayout(bottom);
}

void TStartTaskDlg::AddWizardLink(QGridLayout *grid, int row, const QString &text, const QString &kind,
                                  const QString &caption)
{
    QToolButton *link = LinkButton(this, text, style()->standardIcon(QStyle::SP_FileIcon));
    // kind and caption are captured by value because the reference parameters end with this call.
    connect(link, &QToolButton::clicked, this, [this, kind, caption] {
        // Accepting first hides the dialog before the callback opens its window.
        accept();
        m_startNew(kind, caption);
    });
    grid->addWidget(link, row, 0);
}

void TStartTaskDlg::AddSessionLink(QGridLayout *grid, int row, const QString &text, const QString &kind,
                                   const QString &recentKey)
{
    QToolButton *link = LinkButton(this, text, style()->standardIcon(QStyle::SP_DialogOpenButton));
    connect(link, &QToolButton::clicked, this, [this, kind] {
        accept();
        // An empty file name lets the callback ask the user for a session file.
        m_openSession(kind, QString());
    });
    auto *recent = new QToolButton(this);
    recent->setText(QStringLiteral("..."));
    recent->setToolTip(QStringLiteral("Recent session files"));
    // Split button: its main part emits clicked, and its arrow opens the recent-files menu.
    recent->setPopupMode(QToolButton::MenuButtonPopup);
    auto *menu = new QMenu(recent);
    // The list is read once here, so the menu does not change while the dialog stays open.
    TRecentFiles files;
    files.SetRegistryKey(TAppSettings::RegistryKey + QLatin1Char('\\') + recentKey);
    QStringList items;
    // If reading the registry throws, the error is reported, items stays empty and the placeholder
    // entry is shown instead.
    UiGuard::Run([&items, &files] { items = files.Items(); });
    for (const QString &fileName : std::as_const(items)) {
        // The menu shows native separators, but the callback gets the stored file name unchanged.
        menu->addAction(QDir::toNativeSeparators(fileName), this, [this, kind, fileName] {
            accept();
            m_openSession(kind, fileName);
        });
    }
    // A disabled placeholder, so the menu never opens empty.
    if (items.isEmpty())
        menu->addAction(QStringLiteral("(no recent files)"))->setEnabled(false);
    recent->setMenu(menu);
    // Clicking the button body instead of its arrow acts like the session link and opens with no
    // file.
    connect(recent, &QToolButton::clicked, this, [this, kind] {
        accept();
        m_openSession(kind, QString());
    });
    grid->addWidget(link, row, 0);
    grid->addWidget(recent, row, 1);
}

void TStartTaskDlg::DoNotShowClicked(bool checked)
{
    // Written at each click rather than on close; a failing write is reported and the box keeps
    // its new state.
    UiGuard::Run([checked] { TAppSettings::SetShowLaunch(!checked); });
}
