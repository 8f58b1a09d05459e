#pragma once

#include "db/access/DbMetaTable.h"

#include <QString>
#include <QVariant>

class TDbConnection;

// The metadata service: choose a kind ("Tables", "Columns", "Indexes",
// "IndexColumns"), set restrictions, open, and walk the rows reading
// columns by name. Restriction values may be double-quoted names (the quotes
// are removed, doubled quotes inside become one); values are exact names.
class TDbMetaData
{
public:
    explicit TDbMetaData(TDbConnection *connection = nullptr) : m_connection(connection) {}

    void setConnection(TDbConnection *connection) { m_connection = connection; }
    void setMetaDataKind(const QString &kind);
    void setRestriction(const QString &name, const QString &value);
    void clearRestrictions() { m_restrictions.clear(); }

    void open();
    void close();
    bool active() const { return m_active; }

    bool eof() const;
    void next();
    int recordCount() const { return static_cast<int>(m_table.rows.size()); }
    const QStringList &fieldNames() const { return m_table.columns; }
    QString fieldText(const QString &column) const; // empty for NULL
    QVariant fieldValue(const QString &column) const;
    bool isNull(const QString &column) const;

    static QString unquoteName(const QString &name);

private:
    int columnIndex(const QString &column) const;

    TDbConnection *m_connection = nullptr;
    TDbMetaKind m_kind = TDbMetaKind::Tables;
    TDbRestrictions m_restrictions;
    TDbMetaTable m_table;
    int m_row = 0;
    bool m_active = false;
};
