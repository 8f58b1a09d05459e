// The row loop lets the window's events through while it runs: a stop
// request waiting in the event queue ends the item before the next row,
// even when every row takes long.
#include "engine/IterativeConverter.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Rows that each take at least the given time, as rows do on a slow target.
class TSlowRowsConverter : public TIterativeConverter
{
public:
    TSlowRowsConverter(qint64 rows, int rowMs) : m_rows(rows), m_rowMs(rowMs) {}

protected:
    bool HasNext() override { return m_index < m_rows; }
    void Next() override { ++m_index; }
    void ConvertOneRecord() override
    {
        if (m_rowMs > 0)
            QThread::msleep(static_cast<unsigned long>(m_rowMs));
    }
    void CalcTotalRows() override { Status().TotalRows = m_rows; }
    qint64 GetCurrentIndex() const override { return m_index + 1; }

private:
    qint64 m_rows;
    int m_rowMs;
    qint64 m_index = 0;
};

// Each row takes longer than the events wait at most, so the stop waiting
// in the queue is heard right after the first row.
TEST(ConverterEventsTest, AStopWaitingInTheQueueEndsSlowRowsAfterTheFirst)
{
    TSlowRowsConverter converter(40, 30);
    QTimer::singleShot(0, [&converter] { converter.Stop(); });
    converter.Execute();
    EXPECT_TRUE(converter.IsStopped());
    EXPECT_EQ(converter.DataIndex(), 1);
    EXPECT_EQ(converter.Status().ConvertedRows, 1);
}

// Fast rows still reach the queue: a stop posted before a long run of
// cheap rows ends it early.
TEST(ConverterEventsTest, AStopWaitingInTheQueueEndsAFastRunEarly)
{
    constexpr qint64 rows = 200'000'000;
    TSlowRowsConverter converter(rows, 0);
    QTimer::singleShot(0, [&converter] { converter.Stop(); });
    converter.Execute();
    EXPECT_TRUE(converter.IsStopped());
    EXPECT_LT(converter.DataIndex(), rows);
}

} // namespace
