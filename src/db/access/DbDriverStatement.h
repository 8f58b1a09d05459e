#pragma once

#include "db/access/DbArrayResult.h"
#include "db/access/DbColumn.h"
#include "db/access/DbParam.h"
#include "db/access/DbParamArray.h"
#include "db/access/DbTimestamp.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

class TDbLargeValue;

// One statement handle of a driver connection. The access layer has already
// rewritten ":name" parameters: the SQL given to prepare() carries one "?"
// per marker, and execute() receives the parameter of each marker in order
// (a name used twice appears twice).
//
// Value access works on the current row after fetch() answered true. text()
// is the value's natural text (numbers as the database prints them, texts as
// stored), an empty text for NULL; the layer renders booleans, date-times and binary values itself from
// the typed accessors, so a driver need not format those. Every failure throws
// DbException.
class TDbDriverStatement
{
public:
    virtual ~TDbDriverStatement() = default;

    virtual void prepare(const QString &sql) = 0;
    virtual void unprepare() = 0;

    // Binds the markers and runs the prepared statement. Answers whether a
    // result set is now open (its columns are then described).
    virtual bool execute(const std::vector<const TDbParam *> &markers) = 0;

    // Only called when the connection's array profile says arrays are real.
    // markerParams[i] is the array column bound at marker i. Fills one status
    // per row as the driver reports it (the layer corrects it by the profile).
    virtual void executeArray(const TDbParamArray &values, const std::vector<int> &markerParams,
                              TDbArrayResult &result) = 0;

    virtual qint64 rowsAffected() const = 0; // -1 when unknown

    virtual int columnCount() const = 0;
    virtual const TDbColumn &column(int index) const = 0;
    // Rows the driver moves per round trip from now on (row arrays).
    virtual void setFetchSize(int rows) = 0;
    // Moves to the next row; false at the end of the result set.
    virtual bool fetch() = 0;
    virtual bool isNull(int column) = 0;
    virtual QString text(int column) = 0;
    virtual qint64 int64(int column) = 0;
    virtual double float64(int column) = 0;
    virtual TDbTimestamp timestamp(int column) = 0;
    virtual QByteArray bytes(int column) = 0;
    // The value of a date or date-time column as the driver holds it, when
    // that text is already exactly what the column's text is (see
    // TDbQuery::text: "2020-01-02", "2020-01-02 03:04:05", the time stamp
    // with ".5" or ".0"); a null QString otherwise, and the value is read
    // as a time stamp and written out.
    virtual QString dateTimeTextAsHeld(int /*column*/, TFieldType /*type*/) { return QString(); }
    // The value of the column when the driver read it in pieces into a
    // file rather than memory (see TDbLargeValue); null otherwise. text()
    // and bytes() still answer the whole value.
    virtual std::shared_ptr<const TDbLargeValue> largeValue(int /*column*/) { return nullptr; }
    // False when largeValue never answers one: readers then skip asking per value.
    virtual bool keepsLargeValues() const { return false; }
    // Ends the result set; the statement stays prepared.
    virtual void closeCursor() = 0;
};
