/*
 * Builds the driver folder dialog in code: a folder edit with a browse button, a download label, a
 * note naming the user's driver list file, and OK and Cancel buttons. Execute loads the stored
 * folder into the edit, runs the dialog modally and returns m_result. Save sets m_result only
 * after the folder is both registered and stored. Cancel just rejects, so m_result stays false.
 */
#include "ui/db2/ConfigCliDlg.h"

#include "db/db2/DB2CliDriverSetup.h"
#include "ui/UiGuard.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TConfigCliDlg::TConfigCliDlg(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ConfigCliDlg"));
    setWindowTitle(QStringLiteral("Configure DB2 CLI Driver"));
    auto *label = new QLabel(QStringLiteral("DB2 CLI Driver &Folder"), this);
    m_folder = new QLineEdit(this);
    m_folder->setObjectName(QStringLiteral("edtFolder"));
    // Makes the edit wide enough for roughly 48 average characters of a path.
    m_folder->setMinimumWidth(fontMetrics().averageCharWidth() * 48);
    label->setBuddy(m_folder);
    auto *browse = new QToolButton(this);
    browse->setText(QStringLiteral("..."));
    browse->setToolTip(QStringLiteral("Choose the folder"));
    connect(browse, &QToolButton::clicked, this, &TConfigCliDlg::Browse);
    auto *download = new QLabel(QStringLiteral("<u>Download DB2 CLI Driver</u>"), this);
    download->setObjectName(QStringLiteral("lblDownload"));
    auto *note = new QLabel(QStringLiteral("The driver is registered with the ODBC driver manager for your user (%1).")
                                .arg(DB2CliDriverSetup::UserDriverListFile()),
                            this);
    note->setWordWrap(true);

    auto *buttons = new QDialogButtonBox(this);
    // OK is connected to Save rather than to accept, so the dialog closes only after the folder
    // passes the check and the guarded registration succeeds.
    auto *save = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    save->setObjectName(QStringLiteral("btnSave"));
    save->setDefault(true);
    auto *cancel = buttons->addButton(QDialogButtonBox::Cancel);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(save, &QPushButton::clicked, this, &TConfigCliDlg::Save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *row = new QHBoxLayout;
    row->addWidget(m_folder, 1);
    row->addWidget(browse);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addLayout(row);
    layout->addWidget(download);
    layout->addWidget(note);
    layout->addStretch(1);
    layout->addWidget(buttons);
}

bool TConfigCliDlg::Execute()
{
    // Reset first, so a success from an earlier run does not carry over into this run's result.
    m_result = false;
    UiGuard::Run([this] { m_folder->setText(DB2CliDriverSetup::StoredFolder()); });
    exec();
    return m_result;
}

void TConfigCliDlg::Save()
{
    const QString folder = m_folder->text();
    // A folder of only spaces counts as empty. The untrimmed text is what gets registered and
    // stored.
    if (folder.trimmed().isEmpty()) {
        QMessageBox::warning(this, windowTitle(), QStringLiteral("Please enter DB2 CLI driver folder."));
        m_folder->setFocus();
        return;
    }
    // Registration comes before storing, so a throw from RegisterDriver skips StoreFolder. A false
    // result keeps the dialog open with m_result still false.
    const bool saved = UiGuard::Run([&folder] {
        DB2CliDriverSetup::RegisterDriver(folder);
        DB2CliDriverSetup::StoreFolder(folder);
    });
    if (!saved)
        return;
    m_result = true;
    accept();
}

void TConfigCliDlg::Browse()
{
    // The dialog starts at the folder currently typed. An empty result means it was cancelled, and
    // the edit keeps its text.
    const QString folder = QFileDialog::getExistingDirectory(this, windowTitle(), m_folder->text());
    if (!folder.isEmpty())
        m_folder->setText(folder);
}
