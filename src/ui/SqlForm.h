#pragma once

#include <QElapsedTimer>
#include <QWidget>
#include <atomic>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QStackedWidget;
class QStatusBar;
class QToolBar;
class ISqlMacroPrompt;
class TDBObjectFactory;
class TDbQuery;
class TDefinedValuesParser;
class TPanDBGrid;
class TSqlHighlighter;
class TSqlMruList;
class TTextViewerForm;

// The SQL window: an editor whose text (or selection) runs on one side's
// connection. A text beginning with "select" or "pragma" is a query whose
// rows fill the grid lazily; anything else runs as a script whose affected
// rows are counted. DEFINE lines and "&&name" references are substituted,
// other macros asked for through the prompt. The statement runs on a worker
// thread, so the window stays live; errors show in red below the editor.
//   auto *form = new TSqlForm(sideFactory, parent); form->SetSqlText(sql); form->Run();
class TSqlForm : public QWidget
{
    Q_OBJECT

public:
    explicit TSqlForm(TDBObjectFactory *side = nullptr, QWidget *parent = nullptr);
    ~TSqlForm() override;

    void BindTo(TDBObjectFactory *side);
    TDBObjectFactory *Side() const { return m_side; }
    void SetSqlText(const QString &text);
    QString SqlText() const;
    // Loads the file into the editor; raises when it cannot be read.
    void LoadSqlFile(const QString &fileName);
    // Writes the editor's text; raises when it cannot be written.
    void SaveSqlFile(const QString &fileName);
    // Not owned; the input box when none is set.
    void SetMacroPrompt(ISqlMacroPrompt *prompt);

    // Runs the selected text, or all of it when nothing is selected.
    void Run();
    bool IsRunning() const { return m_running; }
    // Asks a running script to stop after its current statement.
    void StopRun();
    // As an ordinary window, centred: Run, then show it modally.
    void ShowModalAndRun();

    // What the window shows after a run.
    bool ShowsGrid() const;
    QString InfoText() const;
    bool InfoIsError() const { return m_infoIsError; }
    QString StatusText() const;
    qint64 AffectedRows() const { return m_affected; }
    TPanDBGrid *Grid() const { return m_grid; }
    QPlainTextEdit *Editor() const { return m_editor; }
    // The text the viewer shows for a cell of a long text or binary field;
    // a null text for any other field.
    QString CellViewerText(const QModelIndex &index) const;

signals:
    // A running script passed another thousand affected rows.
    void Progress(const QString &text);
    void Closed();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void BuildToolBar();
    void BuildGridPanel();
    QAction *AddAction(const QString &objectName, const QString &text, const QString &hint);
    void OpenFileCommand();
    void SaveFileCommand();
    void FillRecentMenu();
    void ChooseGridFont();
    void ShowCell(const QModelIndex &index);

    QString TextToRun() const;
    // DEFINE values and prompted macros put in; DEFINE lines emptied.
    QString SubstitutedText(const QString &text);
    void Execute(const QString &text);
    void RunQuery(const QString &text);
    void RunScript(const QString &text);
    void EnsureConnected();
    void ShowQueryResult(std::unique_ptr<TDbQuery> query, bool rereadable, qint64 count);
    void ShowProgress(qint64 total);
    void Finish();
    void SetInfo(const QString &text, bool error);
    void AddInfo(const QString &text, bool error);
    void ShowInfoPanel();
    void ShowGridPanel();

    TDBObjectFactory *m_side = nullptr;
    QToolBar *m_toolBar = nullptr;
    QAction *m_load = nullptr;
    QAction *m_run = nullptr;
    QAction *m_break = nullptr;
    QAction *m_wrap = nullptr;
    QMenu *m_recentMenu = nullptr;
    QPlainTextEdit *m_editor;
    TSqlHighlighter *m_highlighter;
    QStackedWidget *m_results;
    QWidget *m_gridPanel = nullptr;
    TPanDBGrid *m_grid = nullptr;
    QWidget *m_infoPanel = nullptr;
    QPlainTextEdit *m_info = nullptr;
    QStatusBar *m_statusBar;
    QLabel *m_status;
    std::unique_ptr<TDefinedValuesParser> m_parser;
    std::unique_ptr<TSqlMruList> m_mruList;
    std::unique_ptr<ISqlMacroPrompt> m_inputBoxPrompt;
    ISqlMacroPrompt *m_prompt;
    TTextViewerForm *m_textViewer;
    bool m_running = false;
    bool m_closeAfterRun = false;
    bool m_infoIsError = false;
    std::atomic<bool> m_stopRequested{false};
    qint64 m_affected = 0;
    bool m_counted = false;
    qint64 m_recordCount = -1;
    QElapsedTimer m_elapsed;
};
