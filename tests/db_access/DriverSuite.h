#pragma once

#include "db/access/DbConnection.h"
#include "db/access/DbQuery.h"
#include "TestServers.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

// One driver under the shared suite, with what it can and cannot do.
struct TDriverCase
{
    std::string name;
    QStringList requiredEnv;
    std::function<void(TDbConnection &, const QString &folder)> configure;
    QString boolType;
    QString clobType;
    QString blobType;
    int timestampDigits = 6;      // fraction digits a timestamp keeps
    bool enforcesLength = true;   // varchar(n) refuses longer texts
    bool typedResults = true;     // result columns carry the declared types
    QString fastSetup;            // run after connecting: makes the tests faster, changes no result
};

const std::vector<TDriverCase> &DriverCases();

inline void PrintTo(const TDriverCase &driver, std::ostream *out)
{
    *out << driver.name;
}

// A fresh connection per test; the suite's tables are dropped before and after.
class DriverSuite : public ::testing::TestWithParam<TDriverCase>
{
protected:
    void SetUp() override;
    void TearDown() override;

    const TDriverCase &driver() const { return GetParam(); }
    void exec(const QString &sql);
    // The first column of every row as text ("<null>" for NULL).
    QStringList column(const QString &sql);
    QString scalar(const QString &sql);
    void dropTables();
    // Opens a second connection like the first one.
    std::unique_ptr<TDbConnection> openAnother();

    QTemporaryDir m_folder;
    std::unique_ptr<TDbConnection> m_connection;
};

std::string DriverCaseName(const ::testing::TestParamInfo<TDriverCase> &info);
