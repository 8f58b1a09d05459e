#pragma once

#include "engine/BatchItemGrid.h"
#include "engine/MessageView.h"
#include "engine/ProgressView.h"

#include <QPointer>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QTableWidget;

// The progress part of the run page as the engine's monitors see it. Bars
// hold int positions: longer runs are scaled down to fit.
class TProgressBarView : public IProgressView
{
public:
    TProgressBarView(QProgressBar *bar, QLabel *status, QLabel *error, QLabel *percent);

    void SetBarMaximum(qint64 maximum) override;
    void SetBarPosition(qint64 position) override;
    void SetStatusText(const QString &text, const QString &hint) override;
    void SetErrorText(const QString &text, const QString &hint) override;
    void SetPercentText(const QString &text) override;
    void SetErrorTextColour(quint32 rgb) override;

private:
    QPointer<QProgressBar> m_bar;
    QPointer<QLabel> m_status;
    QPointer<QLabel> m_error;
    QPointer<QLabel> m_percent;
    qint64 m_scale = 1;
};

// The run's message list.
class TMessageListView : public IMessageView
{
public:
    explicit TMessageListView(QPlainTextEdit *memo);

    void AddLine(const QString &text) override;
    void Clear() override;

private:
    QPointer<QPlainTextEdit> m_memo;
};

// The grid of the items of a run: name, destination, status, rows. A row
// is added for an item the grid does not list yet.
class TItemGridView : public IBatchItemGrid
{
public:
    enum TColumn { NameColumn, DestColumn, StatusColumn, RowsColumn };

    explicit TItemGridView(QTableWidget *grid);

    void EnsureRow(const QString &name);
    void ClearRows();

    int RowCount() const override;
    QString NameAt(int row) const override;
    void SetStatusCell(int row, const QString &status, quint32 rgb) override;
    void SetRowsCell(int row, const QString &rows) override;
    void SetDestCell(int row, const QString &name) override;
    bool DestIsList() const override { return false; }
    QStringList DestChoices() const override { return {}; }
    void AddDestChoice(const QString &) override {}

private:
    void SetCell(int row, int column, const QString &text);

    QPointer<QTableWidget> m_grid;
};
