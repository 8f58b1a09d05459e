#pragma once

#include "db/access/DbMetaTable.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <mutex>

// A database that exists only as a script: each statement text it knows
// has a fixed answer (rows, an error, or a row count), the metadata service
// answers from fixed tables filtered by the restrictions, and every request
// is recorded in order. An unknown statement fails, so a test that scripts
// the exact catalog texts also checks that no other text was sent.
//
// A connection reaches it through the "scripted" driver when its Database
// property names it (see ScriptedDriver.h). NULL is an invalid QVariant.
class TScriptedDatabase
{
public:
    struct TAnswer
    {
        QStringList columns;
        QList<QVariantList> rows;
        bool fails = false;
        QString errorMessage;
        QString sqlState;
        qint64 rowsAffected = -1;
    };

    explicit TScriptedDatabase(const QString &name);
    ~TScriptedDatabase();
    TScriptedDatabase(const TScriptedDatabase &) = delete;
    TScriptedDatabase &operator=(const TScriptedDatabase &) = delete;

    const QString &name() const { return m_name; }

    void answer(const QString &sql, const QStringList &columns, const QList<QVariantList> &rows);
    void accept(const QString &sql, qint64 rowsAffected = 0);
    void fail(const QString &sql, const QString &message, const QString &sqlState = QStringLiteral("42000"));
    // Rows in the column order of TDbMetaTable::standardColumns(kind).
    void setMetaRows(TDbMetaKind kind, const QList<QVariantList> &rows);

    // Statements as sent, and "metadata <Kind> <NAME=value, ...>" per
    // metadata request.
    QStringList log() const;
    void clearLog();

    QString serverVersion = QStringLiteral("scripted 1.0");

    // Called by the driver.
    TAnswer run(const QString &sql);
    void note(const QString &event);
    TDbMetaTable metadata(TDbMetaKind kind, const TDbRestrictions &restrictions);

    static TScriptedDatabase *find(const QString &name);

private:
    QString m_name;
    QMap<QString, TAnswer> m_answers;
    std::array<QList<QVariantList>, 4> m_metaRows;
    QStringList m_log;
    mutable std::mutex m_mutex;
};
