/*
 * Builds the SQL window's widgets and handles everything except running a statement. That includes
 * the file commands with their recent-file menu, the grid with its navigator and popup menu, and a
 * stacked result area that shows either the grid panel or the info text. LoadSqlFile and
 * SaveSqlFile throw AppException; the commands catch it, show a warning, and record each
 * successful file in the MRU list. A close while a run is active is deferred; otherwise closing
 * clears the model and emits Closed, which ends the local event loop of ShowModalAndRun.
 */
#include "ui/SqlForm.h"

#include "app/AppException.h"
#include "db/DBObjectFactory.h"
#include "ui/DefinedValuesParser.h"
#include "ui/PanDBGrid.h"
#include "ui/QueryRowModel.h"
#include "ui/RecordNavigator.h"
#include "wizard/pages/SqlHighlighter.h"
#include "ui/SqlMacroPrompt.h"
#include "ui/SqlMruList.h"
#include "ui/TextViewerForm.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString SqlFilter = QStringLiteral("Sql file (*.sql)");

// An AppException supplies its own QString message; any other exception has its what() text
// decoded as UTF-8.
QString ErrorText(const std::exception &error)
{
    const auto *appError = dynamic_cast<const AppException *>(&error);
    return appError ? appError->message() : QString::fromUtf8(error.what());
}

} // namespace

// The initializer order relies on the declaration order in the header. The highlighter needs
// m_editor already built, and m_prompt takes the input-box prompt that is created just before it.
TSqlForm::TSqlForm(TDBObjectFactory *side, QWidget *parent)
    : QWidget(parent), m_side(side), m_editor(new QPlainTextEdit(this)),
      m_highlighter(new TSqlHighlighter(m_editor->document())), m_results(new QStackedWidget(this)),
      m_statusBar(new QStatusBar(this)), m_status(new QLabel(this)),
      m_parser(std::make_unique<TDefinedValuesParser>()), m_mruList(std::make_unique<TSqlMruList>()),
      m_inputBoxPrompt(std::make_unique<TInputBoxMacroPrompt>(this)), m_prompt(m_inputBoxPrompt.get()),
      m_textViewer(new TTextViewerForm(this))
{
    setObjectName(QStringLiteral("SqlForm"));
    setWindowTitle(QStringLiteral("Query"));
    m_editor->setObjectName(QStringLiteral("edtSql"));
    m_editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_editor->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The tab stop is four spaces wide, measured after the fixed font is set, so the width uses
    // that font.
    m_editor->setTabStopDistance(4 * m_editor->fontMetrics().horizontalAdvance(QLatin1Char(' ')));
    m_statusBar->setObjectName(QStringLiteral("SqlStatusBar"));
    m_statusBar->setSizeGripEnabled(false);
    m_statusBar->addWidget(m_status, 1);

    // These calls create m_toolBar, m_grid and m_gridPanel, which the stacked widget, the layout
    // and the tab order below all use.
    BuildToolBar();
    BuildGridPanel();
    m_infoPanel = new QWidget(this);
    m_infoPanel->setObjectName(QStringLiteral("pnlInfo"));
    m_info = new QPlainTextEdit(m_infoPanel);
    m_info->setObjectName(QStringLiteral("memInfo"));
    m_info->setReadOnly(true);
    auto *infoLayout = new QVBoxLayout(m_infoPanel);
    infoLayout->setContentsMargins(0, 0, 0, 0);
    infoLayout->addWidget(m_info);
    m_results->addWidget(m_gridPanel);
    m_results->addWidget(m_infoPanel);
    // The info panel shows first. Finish switches to the grid only when a run leaves a query open
    // in the model.
    m_results->setCurrentWidget(m_infoPanel);

    auto *splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(m_editor);
    splitter->addWidget(m_results);
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 3);
    splitter->setChildrenCollapsible(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addWidget(splitter, 1);
    layout->addWidget(m_statusBar);
    setTabOrder(m_editor, m_grid);
    setTabOrder(m_grid, m_info);
    // Giving focus to the form passes it to the editor.
    setFocusProxy(m_editor);
    resize(800, 560);
}

TSqlForm::~TSqlForm() = default;

QAction *TSqlForm::AddAction(const QString &objectName, const QString &text, const QString &hint)
{
    auto *action = new QAction(text, this);
    action->setToolTip(hint);
    m_toolBar->addAction(action);
    // widgetForAction returns the button only after the action has been added to the toolbar, so
    // the naming must follow addAction.
    m_toolBar->widgetForAction(action)->setObjectName(objectName);
    return action;
}

void TSqlForm::BuildToolBar()
{
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("tlbSql"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_load = AddAction(QStringLiteral("tbLoad"), QStringLiteral("Open"), QStringLiteral("Open Sql File"));
    m_load->setShortcut(QKeySequence::Open);
    m_recentMenu = new QMenu(this);
    m_recentMenu->setObjectName(QStringLiteral("pmRecentSql"));
    m_load->setMenu(m_recentMenu);
    // In this mode a click on the button triggers Open, and its arrow drops down the recent-file
    // menu.
    if (auto *button = qobject_cast<QToolButton *>(m_toolBar->widgetForAction(m_load)))
        button->setPopupMode(QToolButton::MenuButtonPopup);
    // The menu is rebuilt each time it is about to open, so it always shows the MRU list as it is
    // at that moment.
    connect(m_recentMenu, &QMenu::aboutToShow, this, &TSqlForm::FillRecentMenu);
    connect(m_load, &QAction::triggered, this, &TSqlForm::OpenFileCommand);
    QAction *save = AddAction(QStringLiteral("tbSave"), QStringLiteral("Save"), QStringLiteral("Save Sql"));
    save->setShortcut(QKeySequence::Save);
    connect(save, &QAction::triggered, this, &TSqlForm::SaveFileCommand);
    QAction *clear = AddAction(QStringLiteral("tbClear"), QStringLiteral("Clear"), QStringLiteral("Clear Text"));
    connect(clear, &QAction::triggered, m_editor, &QPlainTextEdit::clear);
    m_toolBar->addSeparator();
    m_run = AddAction(QStringLiteral("tbRun"), QStringLiteral("Run"), QStringLiteral("Execute (F5, F8, Ctrl+Enter)"));
    // Ctrl is combined with both Return and the keypad Enter key, so either key runs the text.
    m_run->setShortcuts({QKeySequence(Qt::Key_F5), QKeySequence(Qt::Key_F8), QKeySequence(Qt::CTRL | Qt::Key_Return),
                         QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    m_run->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(m_run, &QAction::triggered, this, &TSqlForm::Run);
    // Run enables Stop and Finish disables it again; Stop only sets a flag that a running script
    // checks.
    m_break = AddAction(QStringLiteral("tbBreak"), QStringLiteral("Stop Execute"), QStringLiteral("Stop Fetch"));
    m_break->setEnabled(false);
    connect(m_break, &QAction::triggered, this, &TSqlForm::StopRun);
    m_toolBar->addSeparator();
    m_wrap = AddAction(QStringLiteral("btnWrap"), QStringLiteral("Wrap"), QStringLiteral("Word Wrap"));
    m_wrap->setCheckable(true);
    connect(m_wrap, &QAction::toggled, this, [this](bool on) {
        m_editor->setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    });
    for (QAction *action : m_toolBar->actions())
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // Adding the actions to the form as well makes their shortcuts work while focus is anywhere in
    // the form, the editor included, not only in the toolbar.
    addActions(m_toolBar->actions());
}

void TSqlForm::BuildGridPanel()
{
    m_gridPanel = new QWidget(this);
    m_gridPanel->setObjectName(QStringLiteral("pnlGrid"));
    m_grid = new TPanDBGrid(m_gridPanel);
    m_grid->setObjectName(QStringLiteral("SqlGrid"));
    // The navigator moves the grid's current index and fetches through the grid's model.
    auto *navigator = new TRecordNavigator(m_grid, m_gridPanel);
    auto *layout = new QVBoxLayout(m_gridPanel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(navigator, 0, Qt::AlignLeft);
    layout->addWidget(m_grid, 1);

    auto *popup = new QMenu(m_grid);
    QAction *font = popup->addAction(QStringLiteral("Font"));
    connect(font, &QAction::triggered, this, &TSqlForm::ChooseGridFont);
    QAction *copy = popup->addAction(QStringLiteral("Copy"));
    copy->setToolTip(QStringLiteral("Copy From Grid"));
    connect(copy, &QAction::triggered, m_grid, &TPanDBGrid::Copy);
    // Results are read-only here: the grid holds no editable record.
    QAction *paste = popup->addAction(QStringLiteral("Paste"));
    paste->setToolTip(QStringLiteral("Paste To Grid"));
    paste->setEnabled(false);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this, popup](const QPoint &pos) { popup->popup(m_grid->viewport()->mapToGlobal(pos)); });
    // A double click: a single one selects the cell for copying, and text
    // columns of some kinds are all long-text fields.
    connect(m_grid, &QAbstractItemView::doubleClicked, this, &TSqlForm::ShowCell);
    // Copy failures are appended to the info text in red.
    connect(m_grid, &TPanDBGrid::CopyFailed, this, [this](const QString &message) { AddInfo(message, true); });
    connect(m_grid->Model(), &TQueryRowModel::FetchFailed, this,
            [this](const QString &message) { m_status->setText(message); });
}

void TSqlForm::BindTo(TDBObjectFactory *side)
{
    // Only the pointer changes; the next Run uses the new side's connection and dictionary.
    m_side = side;
}

void TSqlForm::SetSqlText(const QString &text)
{
    m_editor->setPlainText(text);
}

QString TSqlForm::SqlText() const
{
    return m_editor->toPlainText();
}

void TSqlForm::LoadSqlFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw AppException(QStringLiteral("Can not open \"") + fileName + QStringLiteral("\": ") + file.errorString());
    // The file is decoded in the local 8-bit encoding, the same encoding SaveSqlFile writes.
    m_editor->setPlainText(QString::fromLocal8Bit(file.readAll()));
}

void TSqlForm::SaveSqlFile(const QString &fileName)
{
    QFile file(fileName);
    // The checks short-circuit, so the first failing step among open, write and flush throws, with
    // QFile's error text.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(SqlText().toLocal8Bit()) < 0 ||
        !file.flush())
        throw AppException(QStringLiteral("Can not save \"") + fileName + QStringLiteral("\": ") + file.errorString());
}

void TSqlForm::SetMacroPrompt(ISqlMacroPrompt *prompt)
{
    // A null prompt brings back the built-in input-box prompt.
    m_prompt = prompt ? prompt : m_inputBoxPrompt.get();
}

void TSqlForm::OpenFileCommand()
{
    const QString fileName = QFileDialog::getOpenFileName(this, QStringLiteral("Open Sql File"), QString(),
                                                          SqlFilter + QStringLiteral(";;All files (*)"));
    if (fileName.isEmpty())
        return;
    try {
        LoadSqlFile(fileName);
        m_mruList->Add(fileName);
    } catch (const std::exception &error) {
        QMessageBox::warning(this, windowTitle(), ErrorText(error));
    }
}

void TSqlForm::SaveFileCommand()
{
    // An empty editor saves nothing and opens no dialog.
    if (SqlText().isEmpty())
        return;
    QFileDialog dialog(this, QStringLiteral("Save Sql"), QString(), SqlFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The suffix is added only when the chosen name has none.
    dialog.setDefaultSuffix(QStringLiteral("sql"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString fileName = dialog.selectedFiles().constFirst();
    try {
        SaveSqlFile(fileName);
        m_mruList->Add(fileName);
        QMessageBox::information(this, windowTitle(),
                                 QStringLiteral("Sql File \"") + fileName + QStringLiteral("\" Saved"));
    } catch (const std::exception &error) {
        QMessageBox::warning(this, windowTitle(), ErrorText(error));
    }
}

void TSqlForm::FillRecentMenu()
{
    // clear() deletes the menu's old actions, and their connections go with them before the list
    // is filled again.
    m_recentMenu->clear();
    const QStringList files = m_mruList->Items();
    if (files.isEmpty())
        m_recentMenu->addAction(QStringLiteral("(no recent files)"))->setEnabled(false);
    for (const QString &fileName : files) {
        // The file name is captured by value, so each entry loads its own file, with the same
        // error handling as OpenFileCommand.
        connect(m_recentMenu->addAction(fileName), &QAction::triggered, this, [this, fileName] {
            try {
                LoadSqlFile(fileName);
                m_mruList->Add(fileName);
            } catch (const std::exception &error) {
                QMessageBox::warning(this, windowTitle(), ErrorText(error));
            }
        });
    }
}

void TSqlForm::ChooseGridFont()
{
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, m_grid->font(), this);
    if (ok)
        m_grid->setFont(font);
}

QString TSqlForm::CellViewerText(const QModelIndex &index) const
{
    // Long text, wide long text and binary fields give their text, with NULL shown as an empty but
    // non-null string. Any other type gives a null string. For example, a NULL memo cell opens an
    // empty viewer, while an integer cell opens nothing.
    const TFieldType type = m_grid->Model()->FieldType(index.column());
    const QString text = m_grid->Model()->CellText(index.row(), index.column());
    if (type == ftMemo || type == ftWideMemo || IsBinaryFieldType(type))
        return text.isNull() ? QLatin1String("") : text;
    return {};
}

void TSqlForm::ShowCell(const QModelIndex &index)
{
    const QString text = CellViewerText(index);
    // A null text means the field type has no viewer, so a double click does nothing.
    if (!text.isNull())
        m_textViewer->ShowText(text);
}

void TSqlForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Focus goes to the editor after the base class handles the show.
    m_editor->setFocus();
}

void TSqlForm::closeEvent(QCloseEvent *event)
{
    // The worker may still be using the connection, so the close is deferred. Finish sees
    // m_closeAfterRun and posts close again once the run ends.
    if (m_running) {
        // The worker still uses the connection: close once it is done.
        m_closeAfterRun = true;
        StopRun();
        event->ignore();
        return;
    }
    // Clearing the model closes its query, and any connection it owns, before Closed is emitted.
    m_grid->Model()->Clear();
    QWidget::closeEvent(event);
    emit Closed();
}

void TSqlForm::ShowModalAndRun()
{
    // The form becomes a top-level window. setParent hides it, and show() below makes it visible
    // again.
    setParent(nullptr, Qt::Window);
    setWindowModality(Qt::ApplicationModal);
    setWindowState(Qt::WindowNoState);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // Run returns only after Finish, so the window opens already showing the result or the error.
    Run();
    QEventLoop loop;
    // The local loop stops only when a close is accepted, because closeEvent emits Closed only on
    // that path.
    connect(this, &TSqlForm::Closed, &loop, &QEventLoop::quit);
    show();
    loop.exec();
}


void TSqlForm::ShowInfoPanel()
{
    m_results->setCurrentWidget(m_infoPanel);
}

void TSqlForm::ShowGridPanel()
{
    m_results->setCurrentWidget(m_gridPanel);
}

bool TSqlForm::ShowsGrid() const
{
    return m_results->currentWidget() == m_gridPanel;
}

QString TSqlForm::InfoText() const
{
    return m_info->toPlainText();
}

QString TSqlForm::StatusText() const
{
    return m_status->text();
}
