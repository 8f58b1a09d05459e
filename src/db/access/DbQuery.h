#pragma once

#include "db/access/DbArrayFailureRate.h"
#include "db/access/DbArrayResult.h"
#include "db/access/DbColumn.h"
#include "db/access/DbParamArray.h"
#include "db/access/DbParams.h"
#include "db/access/DbTimestamp.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

class TDbConnection;
class TDbDriverStatement;
class TDbLargeValue;

// A statement with ":name" parameters and a forward-only cursor.
//
// open()/execute() run the statement; when it returns rows the cursor stands
// on the first row (eof() when there is none) and next() moves on. Rows move
// from the server in blocks of fetchSize() rows.
//
// Values: text() is the display text (binary as upper-case hex, date-times in
// the standard "yyyy-mm-dd hh:nn:ss" forms, booleans "True"/"False", an empty
// text for NULL); the typed accessors convert where the value allows and throw
// otherwise; isNull() tells NULL from an empty text.
class TDbQuery
{
public:
    explicit TDbQuery(TDbConnection *connection = nullptr);
    ~TDbQuery();
    TDbQuery(const TDbQuery &) = delete;
    TDbQuery &operator=(const TDbQuery &) = delete;

    void setConnection(TDbConnection *connection);
    TDbConnection *connection() const { return m_connection; }

    // Closes and unprepares; parameters are rebuilt from the new text.
    void setSql(const QString &sql);
    const QString &sql() const { return m_sql; }
    // Off: ":" is never a parameter (trigger bodies with :new/:old, scripts).
    void setParamCheck(bool value);
    bool paramCheck() const { return m_paramCheck; }

    TDbParams &params() { return m_params; }
    TDbParam &paramByName(const QString &name) { return m_params.byName(name); }
    TDbParam &param(int index) { return m_params[index]; }

    void setFetchSize(int rows);
    int fetchSize() const { return m_fetchSize; }

    void prepare();
    void unprepare();
    bool prepared() const { return m_prepared; }

    // Runs the statement; answers whether it returned a result set.
    bool execute();
    // Runs a statement that must return rows.
    void open();
    void close();
    bool active() const { return m_active; }

    bool eof() const { return m_eof; }
    void next();
    qint64 rowNumber() const { return m_rowNumber; } // 1 on the first row

    int fieldCount() const;
    const TDbColumn &field(int index) const;
    int fieldIndex(const QString &name) const; // -1 when absent (case-insensitive)
    QStringList fieldNames() const;

    bool isNull(int index) const;
    // Blobs come as one character per byte (Latin-1), so the text maps back
    // to the same bytes; ftBytes/ftVarBytes as upper-case hex.
    QString text(int index) const;
    qint32 toInt32(int index) const;
    qint64 toInt64(int index) const;
    double toDouble(int index) const;
    bool toBool(int index) const;
    TDbTimestamp toTimestamp(int index) const;
    QByteArray toBytes(int index) const;
    QVariant value(int index) const; // invalid for NULL
    // The value when the driver kept it in a file, being too large to hold
    // (see TDbLargeValue), for a column whose text() is the value's own
    // text (texts, and blobs one character per byte); null otherwise.
    std::shared_ptr<const TDbLargeValue> largeValue(int index) const;

    // Rows changed by the last execute (-1 when the driver cannot tell).
    qint64 rowsAffected() const { return m_rowsAffected; }

    // Runs the prepared statement once per row of the array; the array's
    // columns are the parameters by position. Statuses are true to what the
    // database kept: see TDbArrayResult and TDbArrayProfile.
    TDbArrayResult executeArray(const TDbParamArray &values);

    // Drops the driver statement (the connection is closing).
    void releaseStatement();

private:
    // The text of a date or time value; the stored text when the driver
    // cannot read the value as one.
    QString DateTimeText(int index, TFieldType type) const;
    // A truth value as True or False; any other value as it is stored.
    QString BooleanText(int index) const;
    TDbDriverStatement &statement();
    void ensurePrepared();
    const std::vector<const TDbParam *> &markerParams();
    void requireRow(int index) const;
    TFieldType typeOf(int index) const;
    void fetchNext();
    [[noreturn]] void rethrow(const class DbException &error);

    TDbConnection *m_connection = nullptr;
    std::unique_ptr<TDbDriverStatement> m_statement;
    QString m_sql;
    QString m_nativeSql;
    QStringList m_markerNames;
    std::vector<int> m_markerIndexes;
    std::vector<const TDbParam *> m_markers;
    TDbParams m_params;
    bool m_paramCheck = true;
    int m_fetchSize = 50;
    bool m_prepared = false;
    bool m_active = false;
    bool m_eof = true;
    qint64 m_rowNumber = 0;
    qint64 m_rowsAffected = -1;
    std::vector<TFieldType> m_types; // of the open result, read once per row of values
    TDbArrayFailureRate m_arrayFailures; // of this statement's arrays, for their sizes
};
