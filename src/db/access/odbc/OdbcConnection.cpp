/*
 * Opens and manages one ODBC connection: the constructor connects with SQLDriverConnectW and then
 * reads, through SQLGetInfoW, the driver facts that the catalog and statement code ask for (search
 * escape, catalog support, SQLGetData extensions, array profile). A transaction is autocommit
 * switched off; commit and rollback end it with SQLEndTran and switch autocommit back on. Connect
 * failures that point to a missing driver are rethrown with a message naming the driver and how to
 * install or register it. Statements and metadata are served by TOdbcStatement and TOdbcCatalog,
 * which take this connection by reference.
 */
#include "db/access/odbc/OdbcConnection.h"

#include "db/access/DbProviderProfiles.h"
#include "db/access/odbc/OdbcCatalog.h"
#include "db/access/odbc/OdbcDiagnostics.h"
#include "db/access/odbc/OdbcStatement.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Providers without a profile get a generic hint.
QString installHint(const QString &provider)
{
    const TDbProviderProfile *profile = TDbProviderProfiles::instance().find(provider);
    return profile ? profile->installHint() : QStringLiteral("Install the driver");
}

// One matching record suffices: SQLSTATE IM002 or IM003, or a driver manager message about a
// library it cannot open.
bool isMissingDriver(const std::vector<TOdbcDiagnostics::TRecord> &records)
{
    for (const TOdbcDiagnostics::TRecord &record : records) {
        if (record.sqlState == QLatin1String("IM002") || record.sqlState == QLatin1String("IM003")
            || record.message.contains(QLatin1String("Can't open lib"), Qt::CaseInsensitive)
            || record.message.contains(QLatin1String("file not found"), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace

TOdbcConnection::TOdbcConnection(SQLHENV environment, const TDbConnectRequest &request)
    : m_handle(SQL_HANDLE_DBC, environment)
{
    // connect comes first because SQLGetInfoW needs an open connection, and the per-batch check
    // below needs the profile readDriverInfo sets.
    connect(request);
    readDriverInfo();
    if (m_profile.statusKind == TDbArrayProfile::skPerBatch) {
        // For per-batch drivers the array size is the batch size from the connect string.
        m_profile.maxArraySize = psqlBatchSize(request.connectString);
        // psqlODBC still executes every row of an array on the server.
        m_multiRowInserts = true;
    }
}

TOdbcConnection::~TOdbcConnection()
{
    close();
}

QString TOdbcConnection::driverNameIn(const QString &connectString)
{
    // Example: "Driver={My Driver};Server=x" gives "My Driver" with the braces stripped,
    // "DSN=sales" gives "data source sales", and a string with neither gives an empty name.
    static const QRegularExpression driver(QStringLiteral(R"((?:^|;)\s*DRIVER\s*=\s*(\{[^}]*\}|[^;]*))"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression dsn(QStringLiteral(R"((?:^|;)\s*DSN\s*=\s*([^;]*))"),
                                        QRegularExpression::CaseInsensitiveOption);
    QRegularExpressionMatch match = driver.match(connectString);
    if (match.hasMatch()) {
        QString name = match.captured(1).trimmed();
        if (name.startsWith(QLatin1Char('{')))
            name = name.mid(1, name.size() - 2);
        return name;
    }
    match = dsn.match(connectString);
    return match.hasMatch() ? QStringLiteral("data source ") + match.captured(1).trimmed() : QString();
}

void TOdbcConnection::connect(const TDbConnectRequest &request)
{
    const TOdbcApi &api = TOdbcApi::get();
    // A 30-second login timeout, set before connecting; its return code is not checked.
    api.SQLSetConnectAttrW(m_handle.get(), SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(30)), 0);
    SQLWCHAR completed[1024] = {};
    SQLSMALLINT completedLength = 0;
    // SQL_DRIVER_NOPROMPT with no window handle means the driver may never show a dialog; the
    // completed string is not used afterwards.
    const SQLRETURN ret = api.SQLDriverConnectW(m_handle.get(), nullptr, OdbcText(request.connectString),
                                                static_cast<SQLSMALLINT>(request.connectString.size()), completed, 1024,
                                                &completedLength, SQL_DRIVER_NOPROMPT);
    // raiseConnectError always throws, so m_open stays false on failure.
    if (!OdbcSucceeded(ret))
        raiseConnectError(request);
    m_open = true;
}

void TOdbcConnection::raiseConnectError(const TDbConnectRequest &request)
{
    const std::vector<TOdbcDiagnostics::TRecord> records = TOdbcDiagnostics::records(SQL_HANDLE_DBC, m_handle.get());
    DbException error = TOdbcDiagnostics::exception(SQL_HANDLE_DBC, m_handle.get(),
                                                    QStringLiteral("Connecting through ODBC failed"));
    // Errors not caused by a missing driver are rethrown unchanged.
    if (!isMissingDriver(records))
        throw error;
    const QString name = driverNameIn(request.connectString);
    // The rewritten message keeps the original SQLSTATE and native code.
    throw DbException(QStringLiteral("ODBC driver \"%1\" is not installed or not registered with the driver manager (%2). "
                                     "%3, register it in odbcinst.ini (odbcinst -i -d -f <template>; see odbcinst -j "
                                     "for the file in use), or set the name it is registered under in config.ini.")
                          .arg(name, error.message(), installHint(request.providerName)),
                      error.sqlState(), error.nativeCode());
}

QString TOdbcConnection::infoText(SQLUSMALLINT type) const
{
    SQLWCHAR buffer[512] = {};
    SQLSMALLINT length = 0;
    // The buffer length is given in bytes; on failure the answer is a null string, read by callers
    // as not reported.
    if (!OdbcSucceeded(TOdbcApi::get().SQLGetInfoW(m_handle.get(), type, buffer, sizeof(buffer), &length)))
        return QString();
    // The returned length is in bytes: 20 bytes give 10 characters, capped at 511 so a truncated
    // answer stays inside the buffer.
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(buffer),
                              std::min<qsizetype>(length / static_cast<SQLSMALLINT>(sizeof(SQLWCHAR)), 511));
}

SQLUINTEGER TOdbcConnection::infoMask(SQLUSMALLINT type) const
{
    SQLUINTEGER value = 0;
    // On failure the mask is 0, meaning no capability bits.
    if (!OdbcSucceeded(TOdbcApi::get().SQLGetInfoW(m_handle.get(), type, &value, sizeof(value), nullptr)))
        return 0;
    return value;
}

void TOdbcConnection::readDriverInfo()
{
    m_serverVersion = infoText(SQL_DBMS_VER);
    // Only the file name, without its path, is used to look up the driver's profile.
    m_driverFile = QFileInfo(infoText(SQL_DRIVER_NAME)).fileName();
    m_searchEscape = infoText(SQL_SEARCH_PATTERN_ESCAPE);
    // Catalog support requires the exact answer "Y".
    m_supportsCatalogs = infoText(SQL_CATALOG_NAME) == QLatin1String("Y");
    const SQLUINTEGER getData = infoMask(SQL_GETDATA_EXTENSIONS);
    // SQL_GD_BOUND allows SQLGetData on bound columns; block support is only taken along with it.
    m_boundGetData = (getData & SQL_GD_BOUND) != 0;
    // Positioning inside a row array of a forward-only cursor is what
    // SQL_GD_BLOCK promises; psqlODBC does it without listing
    // SQL_CA1_POS_POSITION for forward-only cursors.
    m_blockGetData = m_boundGetData && (getData & SQL_GD_BLOCK);
    m_arrayRowCounts = infoMask(SQL_PARAM_ARRAY_ROW_COUNTS);
    m_profile = profileForDriver(m_driverFile);
}

int TOdbcConnection::psqlBatchSize(const QString &connectString)
{
    static const QRegularExpression batch(QStringLiteral(R"((?:^|;)\s*BatchSize\s*=\s*(\d+))"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = batch.match(connectString);
    // "BatchSize=500" gives 500; a missing, zero or unparsable value falls back to 100.
    const int size = match.hasMatch() ? match.captured(1).toInt() : 0;
    return size > 0 ? size : 100; // the driver's default
}

TDbArrayProfile TOdbcConnection::profileForDriver(const QString &driverFile)
{
    const TDbProviderProfile *profile = TDbProviderProfiles::instance().forDriverFile(driverFile);
    // Unknown drivers get the plain profile: one execute per row is slow but
    // always truthful.
    return profile ? profile->arrayProfile() : TDbProviderProfile::arrayProfileOfUnknownDriver();
}

void TOdbcConnection::close()
{
    if (!m_open)
        return;
    // Cleared before disconnecting, so a second close, such as the destructor's after an explicit
    // one, returns at once.
    m_open = false;
    const TOdbcApi &api = TOdbcApi::get();
    if (!OdbcSucceeded(api.SQLDisconnect(m_handle.get()))) {
        // An open transaction blocks the disconnect: give it up.
        api.SQLEndTran(SQL_HANDLE_DBC, m_handle.get(), SQL_ROLLBACK);
        // The second disconnect's result is not checked, and the handle is reset either way.
        api.SQLDisconnect(m_handle.get());
    }
    m_handle.reset();
}

bool TOdbcConnection::isOpen() const
{
    if (!m_open)
        return false;
    SQLUINTEGER dead = SQL_CD_FALSE;
    const SQLRETURN ret = TOdbcApi::get().SQLGetConnectAttrW(m_handle.get(), SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr);
    // Only a successful query answering SQL_CD_TRUE reports the connection dead; a driver that
    // cannot answer is taken as alive.
    return !(OdbcSucceeded(ret) && dead == SQL_CD_TRUE);
}

void TOdbcConnection::setAutoCommit(bool on)
{
    // Switching autocommit on ends the transaction, which is why the messages differ by direction.
    const SQLULEN value = on ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF;
    const SQLRETURN ret = TOdbcApi::get().SQLSetConnectAttrW(m_handle.get(), SQL_ATTR_AUTOCOMMIT,
                                                             reinterpret_cast<SQLPOINTER>(value), 0);
    TOdbcDiagnostics::check(ret, SQL_HANDLE_DBC, m_handle.get(),
                            on ? QStringLiteral("Ending the transaction") : QStringLiteral("Starting a transaction"));
}

void TOdbcConnection::beginTransaction()
{
    // With autocommit off, the driver starts the transaction itself with the next statement.
    setAutoCommit(false);
}

void TOdbcConnection::endTransaction(SQLSMALLINT completion, const QString &what)
{
    const SQLRETURN ret = TOdbcApi::get().SQLEndTran(SQL_HANDLE_DBC, m_handle.get(), completion);
    if (!OdbcSucceeded(ret)) {
        const DbException error = TOdbcDiagnostics::exception(SQL_HANDLE_DBC, m_handle.get(), what + QStringLiteral(" failed"));
        // After a lost connection no cleanup is tried; the original error is thrown in both cases.
        if (!error.isConnectionLost()) {
            // Leave no half-open transaction behind the failed commit.
            TOdbcApi::get().SQLEndTran(SQL_HANDLE_DBC, m_handle.get(), SQL_ROLLBACK);
            // A failure to restore autocommit is swallowed, so the caller sees the commit or
            // rollback error instead.
            try {
                setAutoCommit(true);
            } catch (const DbException &) {
            }
        }
        throw error;
    }
    // After a successful end the connection is back in autocommit.
    setAutoCommit(true);
}

void TOdbcConnection::commit()
{
    endTransaction(SQL_COMMIT, QStringLiteral("Commit"));
}

void TOdbcConnection::rollback()
{
    endTransaction(SQL_ROLLBACK, QStringLiteral("Rollback"));
}

std::unique_ptr<TDbDriverStatement> TOdbcConnection::createStatement()
{
    // The statement keeps a reference to this connection, which must outlive it.
    return std::make_unique<TOdbcStatement>(*this);
}

TDbMetaTable TOdbcConnection::metadata(TDbMetaKind kind, const TDbRestrictions &restrictions)
{
    // A catalog reader is built for each call and reads the driver facts this connection holds.
    return TOdbcCatalog(*this).read(kind, restrictions);
}
