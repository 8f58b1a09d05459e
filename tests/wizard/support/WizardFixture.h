#pragma once

#include "app/ConvertGlobalStore.h"
#include "app/UserMessage.h"
#include "db/UserStoreSandbox.h"
#include "session/DBToDBSessionObjectFactory.h"
#include "session/support/SessionSides.h"
#include "wizard/WizardClassInit.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace wizardtest {

// Every message the pages show, instead of a message box.
class TRecordedMessages : public IUserMessage
{
public:
    void ShowMessage(const QString &text) override { Texts << text; }
    QStringList Texts;
};

// Lets queued events (shows, hides, layout) run.
inline void Settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// A source database of the given kind ("Sqlite" or "Postgres") with the
// tables orders (12 rows), lines (3 rows), empty_one (no rows) and the view
// order_names; a SQLite target with the same tables, empty. The session
// object factory of this program is published and the pages' messages are
// recorded.
class TWizardSides
{
public:
    explicit TWizardSides(const QString &sourceKind) : m_sourceKind(sourceKind)
    {
        sessiontest::RegisterAllClasses();
        RegisterWizardClasses();
        Source = std::make_unique<sessiontest::TSessionSide>(sessiontest::TSessionSide::Source, sourceKind,
                                                             Path(QStringLiteral("source.db")));
        Target = std::make_unique<sessiontest::TSessionSide>(sessiontest::TSessionSide::Target, QStringLiteral("Sqlite"),
                                                             Path(QStringLiteral("target.db")));
        CreateTables(*Source, true);
        CreateTables(*Target, false);
        ConvertGlobalStore::SetSessionObjectFactory(&Factory);
        SetUserMessage(&Messages);
    }

    ~TWizardSides()
    {
        SetUserMessage(nullptr);
        ConvertGlobalStore::SetSessionObjectFactory(nullptr);
        Target.reset();
        Source.reset();
    }

    QString Path(const QString &name) const { return m_dir.filePath(name); }
    bool IsPostgres() const { return m_sourceKind == QLatin1String("Postgres"); }

    std::unique_ptr<sessiontest::TSessionSide> Source;
    std::unique_ptr<sessiontest::TSessionSide> Target;
    TDBToDBSessionObjectFactory Factory;
    TRecordedMessages Messages;

private:
    static void CreateTables(sessiontest::TSessionSide &side, bool withRows)
    {
        side.Execute(QStringLiteral("create table orders (id integer, name varchar(40), qty integer)"));
        side.Execute(QStringLiteral("create table lines (id integer, note varchar(40))"));
        side.Execute(QStringLiteral("create table empty_one (k integer)"));
        side.Execute(QStringLiteral("create view order_names as select id, name from orders"));
        if (!withRows)
            return;
        for (int i = 1; i <= 12; ++i)
            side.Execute(QStringLiteral("insert into orders values (%1, 'name %1', %2)").arg(i).arg(i * 3));
        for (int i = 1; i <= 3; ++i)
            side.Execute(QStringLiteral("insert into lines values (%1, 'note %1')").arg(i));
    }

    UserStoreSandbox m_store;
    QTemporaryDir m_dir;
    QString m_sourceKind;
};

// The fixture of the tests that run against both source kinds.
class WizardDatabaseTest : public ::testing::TestWithParam<const char *>
{
protected:
    void SetUp() override
    {
        if (Kind() == QLatin1String("Postgres"))
            LB_REQUIRE_SERVER_ENV(sessiontest::PostgresVariables());
        Sides = std::make_unique<TWizardSides>(Kind());
    }

    void TearDown() override { Sides.reset(); }

    QString Kind() const { return QString::fromLatin1(GetParam()); }
    QStringList &Messages() { return Sides->Messages.Texts; }

    std::unique_ptr<TWizardSides> Sides;
};

} // namespace wizardtest
