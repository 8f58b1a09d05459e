/*
 * Recording implementations of the progress view, the message view and the batch item grid, which
 * tests bind in place of widgets. Each setter stores its latest argument in a public field, and
 * bar positions, status texts and message lines also pile up in order, so a test can check both
 * the last state and the sequence that led to it. The item grid starts from the given names with
 * empty cells and keeps the destination choices the code under test adds.
 */
#pragma once

// Recording stand-ins for the widgets the outputers drive: each keeps what
// it was last told and, where order matters, everything it was told.
#include "engine/BatchItemGrid.h"
#include "engine/MessageView.h"
#include "engine/ProgressView.h"

#include <QStringList>
#include <vector>

class TRecordingProgressView : public IProgressView
{
public:
    void SetBarMaximum(qint64 maximum) override { BarMaximum = maximum; }
    void SetBarPosition(qint64 position) override
    {
        BarPosition = position;
        Positions.push_back(position);
    }
    void SetStatusText(const QString &text, const QString &hint) override
    {
        StatusText = text;
        StatusHint = hint;
        StatusTexts.append(text);
    }
    void SetErrorText(const QString &text, const QString &hint) override
    {
        ErrorText = text;
        ErrorHint = hint;
    }
    void SetPercentText(const QString &text) override { PercentText = text; }
    void SetErrorTextColour(quint32 rgb) override { ErrorColour = rgb; }

    // -99 marks a value never set, so a test can tell it from a real 0.
    qint64 BarMaximum = -99;
    qint64 BarPosition = -99;
    // Every position in call order; BarPosition keeps only the last.
    std::vector<qint64> Positions;
    QString StatusText, StatusHint, ErrorText, ErrorHint, PercentText;
    QStringList StatusTexts;
    // All bits set until SetErrorTextColour is called, so a test can see whether a colour was
    // handed over.
    quint32 ErrorColour = 0xFFFFFFFF;
};

class TRecordingMessageView : public IMessageView
{
public:
    void AddLine(const QString &text) override { Lines.append(text); }
    void Clear() override
    {
        Lines.clear();
        ++Clears;
    }

    QStringList Lines;
    // How many times Clear was called.
    int Clears = 0;
};

class TRecordingItemGrid : public IBatchItemGrid
{
public:
    struct TRow
    {
        QString Name, Status, Rows, Dest;
        quint32 StatusColour = 0xFFFFFFFF;
    };

    // Each name becomes a row with empty cells; destIsList is what DestIsList reports.
    explicit TRecordingItemGrid(const QStringList &names, bool destIsList = false) : ListDest(destIsList)
    {
        for (const QString &name : names)
            Rows.push_back({name, {}, {}, {}});
    }

    int RowCount() const override { return static_cast<int>(Rows.size()); }
    QString NameAt(int row) const override { return Rows.at(row).Name; }
    void SetStatusCell(int row, const QString &status, quint32 rgb) override
    {
        // Rows.at throws std::out_of_range on a bad row index instead of writing past the end.
        Rows.at(row).Status = status;
        Rows.at(row).StatusColour = rgb;
    }
    void SetRowsCell(int row, const QString &rows) override { Rows.at(row).Rows = rows; }
    void SetDestCell(int row, const QString &name) override { Rows.at(row).Dest = name; }
    bool DestIsList() const override { return ListDest; }
    QStringList DestChoices() const override { return Choices; }
    void AddDestChoice(const QString &name) override { Choices.append(name); }

    std::vector<TRow> Rows;
    bool ListDest;
    QStringList Choices;
};
