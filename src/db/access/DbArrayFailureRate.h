#pragma once

// The share of rows that a statement's parameter arrays had refused lately,
// and so how many rows the next all-or-nothing array should carry. One bad
// row undoes the whole of such an array, which is then searched for it: with
// bad rows spread through the data, large arrays would nearly all fail and
// be sent again in parts. Sized so that about one array in three holds a bad
// row, a failed array costs a short search and the good ones still travel in
// few round trips. Without failures the arrays keep their largest size.
class TDbArrayFailureRate
{
public:
    // rows went to the database in arrays, failedRows of them were refused.
    void note(int rows, int failedRows);
    // The rows of the next array, a power of two up to largest (largest
    // itself while no row failed).
    int arrayRows(int largest) const;
    // So many rows fail that arrays would mostly fail too: rows one by one
    // cost less (rows a bulk load had set aside as bad, say).
    bool rowsAloneCheaper() const;
    void reset();

private:
    static constexpr double BadRowsPerArray = 0.35;
    static constexpr int MinArrayRows = 4;
    // From this share of bad rows on, most arrays of the smallest size fail.
    static constexpr double RowsAloneShare = 0.25;
    // Beyond this many rows the history counts half: a change in the data
    // shows in the sizes soon.
    static constexpr double Horizon = 50000;

    double m_rows = 0;
    double m_failedRows = 0;
};
