/*
 * Runs one select on a side's connection and shows its rows in a grid whose model fetches blocks
 * on demand. OpenSql opens the query inside a background call, on a separate streaming connection
 * when possible, and counts records where the dictionary allows it. The model then owns the query
 * and that connection. ShowSql adds a modal loop and clears the model afterwards.
 */
#include "ui/ViewDataForm.h"

#include "app/AppException.h"
#include "app/Log.h"
#include "app/Logger.h"
#include "db/DBDictionary.h"
#include "db/DBObjectFactory.h"
#include "db/UniConnection.h"
#include "db/access/DbConnection.h"
#include "db/access/DbQuery.h"
#include "db/access/DbStreamingConnection.h"
#include "ui/BackgroundCall.h"
#include "ui/PanDBGrid.h"
#include "ui/QueryRecordCount.h"
#include "ui/QueryRowModel.h"
#include "ui/RecordNavigator.h"
#include "wizard/WizardServices.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

std::unique_ptr<TDbQuery> OpenQuery(TDbConnection *connection, const QString &sql)
{
    auto query = std::make_unique<TDbQuery>(connection);
    query->setParamCheck(false);
    query->setFetchSize(TQueryRowModel::BlockSize);
    query->setSql(sql);
    query->open();
    return query;
}

// The rows are read on a connection of the viewer's own where the provider
// streams large results only that way. Where that connection cannot be
// made or the statement fails on it (a table of the logon's session), the
// statement runs on the logon as before and its error is the one raised.
void OpenStreaming(TDbConnection &logon, const QString &sql, std::unique_ptr<TDbConnection> &own,
                   std::unique_ptr<TDbQuery> &query)
{
    try {
        // A null result with no exception also falls through to the logon connection.
        own = TDbStreamingConnection::Open(logon, TQueryRowModel::BlockSize);
        if (own) {
            query = OpenQuery(own.get(), sql);
            return;
        }
    } catch (const std::exception &error) {
        TLog::GetLogger()->Debug(QStringLiteral("TViewDataForm: reading through the logon's connection: ")
                                 + QString::fromUtf8(error.what()));
        // query is reset before own because it was opened on own.
        query.reset();
        own.reset();
    }
    query = OpenQuery(&logon, sql);
}

} // namespace

TViewDataForm::TViewDataForm(TDBObjectFactory *side, QWidget *parent)
    : QDialog(parent), m_side(side), m_grid(new TPanDBGrid(this)), m_navigator(new TRecordNavigator(m_grid, this)),
      m_count(new QLabel(this)), m_close(new QPushButton(tr("Close"), this))
{
    setObjectName(QStringLiteral("ViewDataForm"));
    setWindowTitle(tr("View Data"));
    m_grid->setObjectName(QStringLiteral("grdData"));
    m_navigator->setObjectName(QStringLiteral("dbnvgr1"));
    m_count->setObjectName(QStringLiteral("txtCount"));
    m_close->setObjectName(QStringLiteral("btnClose"));
    // Not auto-default, so Enter in the grid does not close the window.
    m_close->setAutoDefault(false);
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_navigator);
    bottom->addSpacing(12);
    bottom->addWidget(m_count);
    bottom->addStretch(1);
    bottom->addWidget(m_close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(bottom);
    setTabOrder(m_grid, m_navigator);
    setTabOrder(m_navigator, m_close);
    resize(760, 480);
}

TViewDataForm::~TViewDataForm() = default;

void TViewDataForm::BindTo(TDBObjectFactory *side)
{
    m_side = side;
}

void TViewDataForm::OpenSql(const QString &sql)
{
    // The previous query is cleared first, even when the check below throws.
    CloseQuery();
    if (!m_side || !m_side->GetConnection())
        throw AppException(QStringLiteral("TViewDataForm.ShowSql, the window is bound to no database."));
    TDbConnection *connection = m_side->GetConnection();
    TDBDictionary *dictionary = m_side->GetDictionary();
    std::unique_ptr<TDbConnection> own;
    std::unique_ptr<TDbQuery> query;
    // -1 means no count, and the count label is then left empty.
    qint64 count = -1;
    // The open runs through TBackgroundCall on the logon connection; the locals are captured by
    // reference and read after Run returns.
    TBackgroundCall::Run(connection, [&] {
        // Without a dictionary a count is attempted; a failed count leaves count at -1.
        const bool counting = dictionary ? dictionary->SupportsRecordCount(sql) : true;
        OpenStreaming(*connection, sql, own, query);
        if (counting && !CountQueryRows(connection, sql, count))
            count = -1;
    });
    m_count->clear();
    if (count >= 0)
        m_count->setText(QString::number(count) + QStringLiteral(" Records"));
    // The query and the own connection, which may be null, both move to the model.
    m_grid->Model()->SetQuery(std::move(query), true, std::move(own));
    // The first block is fetched at once so that columns are narrowed to real data.
    m_grid->Model()->fetchMore();
    m_grid->NarrowColumns();
}

bool TViewDataForm::ShowSql(const QString &sql)
{
    OpenSql(sql);
    exec();
    CloseQuery();
    // Errors from OpenSql escape before exec, so true is the only value returned.
    return true;
}

void TViewDataForm::CloseQuery()
{
    m_grid->Model()->Clear();
}

QString TViewDataForm::CountText() const
{
    return m_count->text();
}

void TViewDataForm::InstallAsWizardDataViewer()
{
    WizardServices::SetDataViewer([](TDBObjectFactory *side, const QString &sql) {
        // Parented to the active window, so the form appears over whichever window asked; it is
        // destroyed when the lambda returns.
        TViewDataForm form(side, QApplication::activeWindow());
        form.ShowSql(sql);
    });
}
