/*
 * Runs a catalog query through the connection's driver and walks the materialised answer.
 * setMetaDataKind and setRestriction configure the query. open checks the restriction names,
 * unquotes their values and fetches a TDbMetaTable. eof, next and the field readers then move over
 * its rows by a row index.
 */
#include "db/access/DbMetaData.h"

#include "app/AppException.h"
#include "db/access/DbConnection.h"
#include "db/access/DbException.h"

void TDbMetaData::setMetaDataKind(const QString &kind)
{
    // Changing the kind drops any open answer, so the rows read never belong to another kind.
    close();
    m_kind = TDbMetaTable::kindFromName(kind);
}

void TDbMetaData::setRestriction(const QString &name, const QString &value)
{
    // Names are trimmed and upper-cased, so " table_name" replaces an earlier "TABLE_NAME".
    // Unknown names are only rejected by open.
    m_restrictions.insert(name.trimmed().toUpper(), value);
}

QString TDbMetaData::unquoteName(const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.size() >= 2 && trimmed.startsWith(QLatin1Char('"')) && trimmed.endsWith(QLatin1Char('"'))) {
        QString inner = trimmed.mid(1, trimmed.size() - 2);
        // For example, "My ""T""" with its outer quotes becomes My "T".
        inner.replace(QLatin1String("\"\""), QLatin1String("\""));
        return inner;
    }
    return trimmed;
}

void TDbMetaData::open()
{
    close();
    if (!m_connection)
        throw AppException(QStringLiteral("Metadata has no connection"));
    static const QStringList known = {"TABLE_CATALOG", "TABLE_SCHEMA", "TABLE_NAME", "TABLE_TYPE", "COLUMN_NAME",
                                      "INDEX_NAME"};
    TDbRestrictions restrictions;
    for (auto it = m_restrictions.cbegin(); it != m_restrictions.cend(); ++it) {
        // An unknown restriction name throws before the driver is called. A value that is empty
        // after unquoting is left out, so it does not restrict.
        if (!known.contains(it.key()))
            throw AppException(QStringLiteral("Unknown metadata restriction \"%1\"").arg(it.key()));
        const QString value = unquoteName(it.value());
        if (!value.isEmpty())
            restrictions.insert(it.key(), value);
    }
    try {
        m_table = m_connection->driverConnection().metadata(m_kind, restrictions);
    } catch (const DbException &error) {
        // The connection is told of the failure before the error is rethrown. Since close ran
        // first, the object stays inactive.
        m_connection->noteFailure(error);
        throw;
    }
    m_row = 0;
    m_active = true;
}

void TDbMetaData::close()
{
    m_active = false;
    m_table = TDbMetaTable();
    m_row = 0;
}

bool TDbMetaData::eof() const
{
    // A closed object reads as eof, so next and the field readers do nothing or throw.
    return !m_active || m_row >= recordCount();
}

void TDbMetaData::next()
{
    if (!eof())
        ++m_row;
}

int TDbMetaData::columnIndex(const QString &column) const
{
    if (eof())
        throw AppException(QStringLiteral("Metadata has no current row"));
    // Column names match after trimming and upper-casing, against the kind's column list.
    const int index = static_cast<int>(m_table.columns.indexOf(column.trimmed().toUpper()));
    if (index < 0)
        throw AppException(QStringLiteral("Metadata has no column \"%1\"").arg(column));
    return index;
}

QVariant TDbMetaData::fieldValue(const QString &column) const
{
    const int index = columnIndex(column);
    return m_table.rows[static_cast<std::size_t>(m_row)][static_cast<std::size_t>(index)];
}

QString TDbMetaData::fieldText(const QString &column) const
{
    const QVariant value = fieldValue(column);
    return value.isValid() ? value.toString() : QString();
}

bool TDbMetaData::isNull(const QString &column) const
{
    return !fieldValue(column).isValid();
}
