#include "db/access/DbConnection.h"
#include "ui/PanDBGrid.h"
#include "ui/QueryRowModel.h"
#include "ui/ViewDataForm.h"
#include "ui/support/UiTestSide.h"
#include "ui/support/WidgetInput.h"

#include <QThread>
#include <gtest/gtest.h>

using uitest::TUiTestSide;

namespace {

// PostgreSQL keeps a whole result in the client unless it is read through a
// server-side cursor: the viewer reads on a connection of its own that fetches
// block by block, so the server sees FETCH statements from another session.
class DataViewerStreamingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LB_REQUIRE_KIND("Postgres");
        Side = std::make_unique<TUiTestSide>(QStringLiteral("Postgres"));
        Form = std::make_unique<TViewDataForm>(&Side->Factory);
        Form->resize(700, 400);
    }

    TPanDBGrid *Grid() const { return Form->Grid(); }
    TQueryRowModel *Model() const { return Form->Grid()->Model(); }

    // Other sessions of the test database whose last statement was a FETCH.
    QStringList FetchingSessions() const
    {
        return Side->Rows(QStringLiteral("select pid from pg_stat_activity where pid <> pg_backend_pid() "
                                         "and datname = current_database() and query ilike 'fetch%'"));
    }

    bool SessionAlive(const QString &pid) const
    {
        return !Side->Rows(QStringLiteral("select pid from pg_stat_activity where pid = %1").arg(pid)).isEmpty();
    }

    void ScrollToEnd(int times) const
    {
        for (int i = 0; i < times; ++i) {
            Grid()->scrollToBottom();
            uitest::Settle();
        }
    }

    std::unique_ptr<TUiTestSide> Side;
    std::unique_ptr<TViewDataForm> Form;
};

TEST_F(DataViewerStreamingTest, ReadsThroughAServerCursorOfItsOwnThatOutlivesCommitsOnTheLogon)
{
    // In the side's own schema: the viewer's connection finds it only with
    // the logon's search path.
    Side->Execute("create table big as select g as id, repeat('x', 100) || g as name from generate_series(1, 300000) g");
    ASSERT_TRUE(FetchingSessions().isEmpty());

    Form->OpenSql("select id, name from big order by id");
    Form->show();
    ScrollToEnd(10);
    const QStringList fetching = FetchingSessions();
    ASSERT_EQ(fetching.size(), 1) << "the rows come from a cursor on a session of the viewer's own";

    // A commit on the logon (as the SQL window makes) would end a cursor of its own.
    Side->Connection().startTransaction();
    Side->Execute("create table other (x integer)");
    Side->Connection().commit();
    const int before = Model()->rowCount();
    ScrollToEnd(30);
    ASSERT_GT(Model()->rowCount(), before);
    EXPECT_LT(Model()->rowCount(), 300000);
    const int last = Model()->rowCount() - 1;
    EXPECT_EQ(Model()->CellText(last, 0), QString::number(last + 1));
    EXPECT_EQ(Model()->CellText(last, 1), QString(100, QLatin1Char('x')) + QString::number(last + 1));
    EXPECT_EQ(FetchingSessions(), fetching);

    // Closing the viewer ends its session.
    Form->CloseQuery();
    bool alive = true;
    for (int i = 0; i < 100 && alive; ++i) {
        alive = SessionAlive(fetching.first());
        if (alive)
            QThread::msleep(50);
    }
    EXPECT_FALSE(alive) << "the viewer's connection is closed with it";
    EXPECT_TRUE(Side->Connection().connected());
}

TEST_F(DataViewerStreamingTest, ATableOfTheLogonsSessionIsStillShown)
{
    Side->Execute("create temporary table scratch as select 7 as x");
    Form->OpenSql("select x from scratch");
    ASSERT_EQ(Model()->rowCount(), 1);
    EXPECT_EQ(Model()->CellText(0, 0), "7");
}

} // namespace
