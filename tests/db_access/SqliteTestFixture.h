#pragma once

#include "db/access/DbConnectRequest.h"
#include "db/access/DbDriverConnection.h"
#include "db/access/DbParam.h"
#include "db/access/sqlite/SqliteDriver.h"

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

// A fresh database file per test, opened through the SQLite driver itself
// (below the layer, so that these tests show what the driver does).
class SqliteDriverFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_connection = connect(fileName());
    }

    QString fileName() const { return m_dir.filePath(QStringLiteral("test.db")); }

    static std::unique_ptr<TDbDriverConnection> connect(const QString &file, bool wideText = false)
    {
        TDbConnectRequest request;
        request.providerName = QStringLiteral("SQLite");
        request.database = file;
        if (wideText)
            request.options.insert(QStringLiteral("useunicode"), QStringLiteral("True"));
        return TSqliteDriver().connect(request);
    }

    std::unique_ptr<TDbDriverStatement> prepared(const QString &sql)
    {
        auto statement = m_connection->createStatement();
        statement->prepare(sql);
        return statement;
    }

    // Runs a statement with the given parameter values and answers rowsAffected.
    qint64 exec(const QString &sql, const std::vector<TDbValue> &values = {})
    {
        auto statement = prepared(sql);
        std::vector<TDbParam> params(values.size());
        std::vector<const TDbParam *> markers;
        for (std::size_t i = 0; i < values.size(); ++i) {
            params[i].setValue(values[i]);
            markers.push_back(&params[i]);
        }
        statement->execute(markers);
        return statement->rowsAffected();
    }

    // Every row of the first column as text; NULL reads "<null>".
    QStringList column(const QString &sql)
    {
        auto statement = prepared(sql);
        statement->execute({});
        QStringList values;
        while (statement->fetch())
            values << (statement->isNull(0) ? QStringLiteral("<null>") : statement->text(0));
        return values;
    }

    QTemporaryDir m_dir;
    std::unique_ptr<TDbDriverConnection> m_connection;
};
