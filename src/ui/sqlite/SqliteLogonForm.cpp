/*
 * Binds the SQLite logon page's single path edit to a TSqliteDBLogonOption. Browse fills the edit
 * from a file dialog, ValidateInput requires a non-blank path, and SaveControls stores the path
 * trimmed.
 */
#include "ui/sqlite/SqliteLogonForm.h"

#include "app/AppException.h"
#include "db/sqlite/SqliteDBLogonOption.h"
#include "ui_SqliteLogonForm.h"

#include <QFileDialog>

namespace {

// Narrows the base option to the SQLite option, throwing with the option's real class name when it
// is of another kind.
TSqliteDBLogonOption &SqliteOption(TDBLogonOption &option)
{
    auto *sqlite = dynamic_cast<TSqliteDBLogonOption *>(&option);
    if (!sqlite)
        throw AppException(QStringLiteral("Cast Error: TDBLogonOption to TSqliteDBLogonOption, Real type: ")
                           + option.ClassName());
    return *sqlite;
}

} // namespace

TSqliteLogonForm::TSqliteLogonForm(QObject *owner)
    : TDBLogonForm(owner)
    , m_ui(std::make_unique<Ui::TSqliteLogonForm>())
{
    m_ui->setupUi(this);
    connect(m_ui->btnBrowse, &QToolButton::clicked, this, &TSqliteLogonForm::Browse);
}

TSqliteLogonForm::~TSqliteLogonForm() = default;

void TSqliteLogonForm::ConnectionChanged()
{
    FillRecentList();
}

bool TSqliteLogonForm::ValidateInput()
{
    // A path made only of spaces is rejected.
    if (m_ui->edtDatabase->text().trimmed().isEmpty())
        return Reject(m_ui->edtDatabase, QStringLiteral("Please input Database file."));
    return true;
}

void TSqliteLogonForm::LoadControls(TDBLogonOption &option)
{
    m_ui->edtDatabase->setText(SqliteOption(option).Database);
}

void TSqliteLogonForm::SaveControls(TDBLogonOption &option)
{
    // The path is trimmed on save, while LoadControls shows the stored text unchanged.
    SqliteOption(option).Database = m_ui->edtDatabase->text().trimmed();
}

void TSqliteLogonForm::Browse()
{
    // A target may be a new file, so the dialog does not insist on an existing one.
    const QString fileName = QFileDialog::getSaveFileName(
        this, QStringLiteral("Database File"), m_ui->edtDatabase->text(),
        QStringLiteral("SQLite Database (*.db *.sqlite *.sqlite3 *.db3);;All Files (*)"), nullptr,
        QFileDialog::DontConfirmOverwrite);
    // An empty name means the dialog was cancelled, and the edit keeps its text.
    if (!fileName.isEmpty())
        m_ui->edtDatabase->setText(fileName);
}
