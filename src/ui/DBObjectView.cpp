/*
 * Shows one database side's tables and views in a three-level tree (database, folder, object) and
 * runs the popup commands on the selected table. Attach takes the factory's dictionary and a new
 * SQL executor, fills the schema list, builds the tree and enables the actions. Clear undoes this,
 * and each command checks m_dictionary or m_factory so it does nothing while detached. Refresh
 * refills both folders for the schema in the combo box. SelectionChanged keeps Drop Table and View
 * Table Struct enabled only while a table node is selected.
 */
#include "ui/DBObjectView.h"

#include "db/DBDictionary.h"
#include "db/DBObjectFactory.h"
#include "db/UniConnection.h"
#include "db/UniSqlExecutor.h"
#include "schema/CreateTableDialog.h"
#include "schema/NewTableCreator.h"
#include "schema/TableCreator.h"
#include "schema/TableCreatorFactory.h"
#include "ui/CreateTableDlg.h"
#include "ui/UiGuard.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QTreeWidget>

namespace {

// IsTableNode compares a node's parent text with kTables, so the folder caption also decides which
// nodes count as tables.
const QString kTables = QStringLiteral("Tables");
const QString kViews = QStringLiteral("Views");

// Shows the wait cursor over the tree only, for the length of a refresh, and resets it on any
// exit.
struct TTreeBusy {
    explicit TTreeBusy(QWidget *tree) : m_tree(tree) { m_tree->setCursor(Qt::WaitCursor); }
    ~TTreeBusy() { m_tree->unsetCursor(); }
    QWidget *m_tree;
};

} // namespace

TDBObjectView::TDBObjectView(QTreeWidget *tree, QLabel *schemaLabel, QComboBox *schemaList,
                             const QList<QIcon> &images, QMenu *popup, QObject *parent)
    : QObject(parent)
    , m_tree(tree)
    , m_schemaLabel(schemaLabel)
    , m_schemaList(schemaList)
    , m_images(images)
    , m_popup(popup)
{
    // The actions are created disabled; PrepareTree later puts them into the popup, and Attach
    // enables them.
    CreatePopupItems();
    m_tree->setHeaderHidden(true);
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_tree, &QTreeWidget::customContextMenuRequested, this,
            [this](const QPoint &position) { m_popup->popup(m_tree->viewport()->mapToGlobal(position)); });
    connect(m_tree, &QTreeWidget::itemSelectionChanged, this, &TDBObjectView::SelectionChanged);
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        // A folder opens and closes on a double click; only objects show data.
        if (item && item->parent() == nullptr)
            return;
        if (m_viewData)
            m_viewData();
    });
    // The signal blockers in FillSchemas and Clear keep this from firing while the list is filled
    // or emptied by code.
    connect(m_schemaList, &QComboBox::currentIndexChanged, this, [this] { UiGuard::Run([this] { SchemaChanged(); }); });
}

TDBObjectView::~TDBObjectView() = default;

void TDBObjectView::CreatePopupItems()
{
    // Each action starts disabled, with the same text as both tool tip and status tip.
    const auto item = [this](const QString &text, const QString &hint, const QString &name) {
        auto *action = new QAction(text, this);
        action->setObjectName(name);
        action->setToolTip(hint);
        action->setStatusTip(hint);
        action->setEnabled(false);
        return action;
    };
    m_refresh = item(QStringLiteral("Refresh"), QStringLiteral("Refresh Object Tree"), QStringLiteral("actRefresh"));
    m_refresh->setShortcut(QKeySequence::Refresh);
    // Limits the shortcut to the widget holding the action and its children.
    m_refresh->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    m_createTable = item(QStringLiteral("Create Table"), QStringLiteral("Create New Table"), QStringLiteral("actCreateTable"));
    m_dropTable = item(QStringLiteral("Drop Table"), QStringLiteral("Drop Table"), QStringLiteral("actDropTable"));
    m_dropTable->setShortcut(QKeySequence::Delete);
    m_dropTable->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    m_viewStruct = item(QStringLiteral("View Table Struct"), QStringLiteral("View Table Struct"), QStringLiteral("actViewTableStruct"));
    m_viewDataAction = item(QStringLiteral("View Table Data"), QStringLiteral("View Table Data"), QStringLiteral("actViewTableData"));
    // The keys work while the tree has the focus.
    m_tree->addActions({m_refresh, m_dropTable});
    connect(m_refresh, &QAction::triggered, this, [this] { UiGuard::Run([this] { Refresh(); }); });
    connect(m_createTable, &QAction::triggered, this, [this] { UiGuard::Run([this] { CreateTable(); }); });
    connect(m_dropTable, &QAction::triggered, this, [this] { UiGuard::Run([this] { DropTable(); }); });
    connect(m_viewStruct, &QAction::triggered, this, [this] { UiGuard::Run([this] { ViewTableStruct(); }); });
    connect(m_viewDataAction, &QAction::triggered, this, [this] {
        if (m_viewData)
            m_viewData();
    });
}

void TDBObjectView::Attach(TDBObjectFactory *factory)
{
    m_factory = factory;
    m_dictionary = factory->GetDictionary();
    // A fresh executor on the side's connection, replacing any previous one.
    m_executor = TDBObjectFactory::CreateSqlExecutor(factory->GetConnection());
    // Order matters. Refresh reads the schema selected here, and it fills the root and folders
    // that PrepareTree builds.
    FillSchemas();
    PrepareTree();
    Refresh();
    for (QAction *action : {m_refresh, m_createTable, m_dropTable, m_viewStruct, m_viewDataAction})
        action->setEnabled(true);
    // Runs after all five actions are enabled, so Drop Table and View Table Struct go back to
    // disabled until a table is selected.
    SelectionChanged();
}

void TDBObjectView::FillSchemas()
{
    // Keeps currentIndexChanged from running SchemaChanged, and so a refresh, while the list is
    // being filled.
    const QSignalBlocker blocker(m_schemaList);
    m_schemaList->clear();
    const bool hasSchemas = m_dictionary->HasSchemas();
    m_schemaLabel->setVisible(hasSchemas);
    m_schemaList->setVisible(hasSchemas);
    if (!hasSchemas)
        return;
    m_schemaList->addItems(m_dictionary->GetSchemas());
    const QString defaultSchema = m_dictionary->GetDefaultSchema();
    // findText gives -1 when the default schema is not listed, leaving no selection.
    m_schemaList->setCurrentIndex(m_schemaList->findText(defaultSchema));
    m_schemaList->setEnabled(true);
    // In that case the default schema is added and chosen. For example, {"A","B"} with default "C"
    // becomes {"A","B","C"} with "C" selected. An empty default leaves no selection and an empty
    // CurrentSchema.
    if (m_schemaList->currentIndex() < 0 && !defaultSchema.isEmpty()) {
        m_schemaList->addItem(defaultSchema);
        m_schemaList->setCurrentIndex(m_schemaList->count() - 1);
    }
    m_dictionary->CurrentSchema = m_schemaList->currentText();
}

void TDBObjectView::PrepareTree()
{
    // The popup items are inserted once, ahead of the menu's existing items, with a separator
    // before those items when there are any; later attaches only rebuild the tree.
    if (!m_itemsInserted) {
        // value(0) gives null for an empty menu, and inserting before null appends.
        QAction *before = m_popup->actions().value(0);
        m_popup->insertActions(before, {m_refresh, m_createTable, m_dropTable, m_viewStruct, m_viewDataAction});
        if (before)
            m_popup->insertSeparator(before);
        m_itemsInserted = true;
    }
    m_tree->clear();
    auto *root = new QTreeWidgetItem(m_tree, {m_dictionary->GetDatabaseName()});
    root->setIcon(0, m_images.value(imgDatabase));
    root->setToolTip(0, root->text(0));
    for (const auto &[text, image] : {std::pair{kTables, imgTables}, std::pair{kViews, imgViews}}) {
        auto *folder = new QTreeWidgetItem(root, {text});
        folder->setIcon(0, m_images.value(image));
        // Shows an expand arrow even while the folder has no children yet.
        folder->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    }
}

void TDBObjectView::Clear()
{
    {
        const QSignalBlocker blocker(m_schemaList);
        m_schemaList->clear();
        m_schemaList->setEnabled(false);
    }
    m_tree->clear();
    for (QAction *action : {m_refresh, m_createTable, m_dropTable, m_viewStruct, m_viewDataAction})
        action->setEnabled(false);
    // From here every command sees a null dictionary or factory and returns.
    m_executor.reset();
    m_factory = nullptr;
    m_dictionary = nullptr;
}

QString TDBObjectView::GetSchema() const
{
    return m_schemaList->currentText();
}

void TDBObjectView::SchemaChanged()
{
    if (!m_dictionary)
        return;
    if (QTreeWidgetItem *root = m_tree->topLevelItem(0))
        root->setText(0, GetSchema());
    // Refresh reads the schema from the combo box, so it does not depend on CurrentSchema, which
    // is set next.
    Refresh();
    m_dictionary->CurrentSchema = GetSchema();
}

QTreeWidgetItem *TDBObjectView::Folder(int index) const
{
    QTreeWidgetItem *root = m_tree->topLevelItem(0);
    // Index 0 is Tables and 1 is Views, the order PrepareTree creates them; the result is null
    // while the tree is empty.
    return root ? root->child(index) : nullptr;
}

void TDBObjectView::FillFolder(QTreeWidgetItem *folder, const QStringList &names, TImage image)
{
    // takeChildren detaches the old nodes from the tree, so qDeleteAll must free them.
    qDeleteAll(folder->takeChildren());
    for (const QString &name : names) {
        auto *node = new QTreeWidgetItem(folder, {name});
        node->setIcon(0, m_images.value(image));
    }
}

void TDBObjectView::Refresh()
{
    // Does nothing while detached or before PrepareTree has built the root.
    if (!m_dictionary || !m_tree->topLevelItem(0))
        return;
    TTreeBusy busy(m_tree);
    const QString schema = GetSchema();
    FillFolder(Folder(0), m_dictionary->GetTables(schema), imgTable);
    m_tree->topLevelItem(0)->setExpanded(true);
    FillFolder(Folder(1), m_dictionary->GetViews(schema), imgView);
    m_tree->scrollToTop();
    SelectionChanged();
}

bool TDBObjectView::IsObjectNode(const QTreeWidgetItem *node) const
{
    // True only at depth two. For example, database → Tables → ORDERS counts, while Tables itself
    // and deeper nodes do not.
    return node && node->parent() && node->parent()->parent() && !node->parent()->parent()->parent();
}

bool TDBObjectView::IsTableNode(const QTreeWidgetItem *node) const
{
    return IsObjectNode(node) && node->parent()->text(0) == kTables;
}

QString TDBObjectView::GetSelectedTable() const
{
    QTreeWidgetItem *node = m_tree->currentItem();
    // The current item can stay set after it is deselected, so it must also be selected.
    return IsTableNode(node) && node->isSelected() ? node->text(0) : QString();
}

QString TDBObjectView::GetSelectedObject() const
{
    QTreeWidgetItem *node = m_tree->currentItem();
    return IsObjectNode(node) && node->isSelected() ? node->text(0) : QString();
}

void TDBObjectView::SelectionChanged()
{
    const QString table = GetSelectedTable();
    const bool attached = m_dictionary != nullptr;
    // Both commands need an attached side and a selected table; a view or a folder disables them.
    m_dropTable->setEnabled(attached && !table.isEmpty());
    m_viewStruct->setEnabled(attached && !table.isEmpty());
}

bool TDBObjectView::RequireTable(QString &table)
{
    table = GetSelectedTable();
    if (table.isEmpty()) {
        // A command without a selected table only shows this message.
        UiGuard::ShowMessage(m_tree->window(), QStringLiteral("Please select a table."));
        return false;
    }
    return true;
}

void TDBObjectView::CreateTable()
{
    if (!m_factory)
        return;
    if (!TCreateTableDialog::IsInstalled()) {
        UiGuard::ShowMessage(m_tree->window(), QStringLiteral("The create-table dialog is not part of this build."));
        return;
    }
    // The tree is refreshed afterwards whatever the creator did, so a new table appears at once.
    TNewTableCreator creator(m_factory->GetKindName(), m_dictionary, m_executor.get());
    creator.Execute();
    Refresh();
}

void TDBObjectView::DropTable()
{
    QString table;
    if (!m_dictionary || !RequireTable(table))
        return;
    // Nothing is dropped unless the user confirms.
    if (!UiGuard::Confirm(m_tree->window(), QStringLiteral("Drop table ") + table + QStringLiteral("?")))
        return;
    // The dictionary builds the qualified name from the combo box's schema and the table; the
    // table then disappears with the refresh.
    m_executor->Execute(QStringLiteral("drop table ") + m_dictionary->QualifiedName(GetSchema(), table));
    Refresh();
}

void TDBObjectView::ViewTableStruct()
{
    QString table;
    if (!m_dictionary || !RequireTable(table))
        return;
    if (!TCreateTableDialog::IsInstalled()) {
        UiGuard::ShowMessage(m_tree->window(), QStringLiteral("The create-table dialog is not part of this build."));
        return;
    }
    // The table's description comes from the current schema, and the creator is made for the
    // side's kind with the side's executor.
    const std::unique_ptr<TTableInfo> info = m_dictionary->GetTableInfo(GetSchema(), table);
    const std::unique_ptr<TTableCreator> creator = TTableCreatorFactory::CreateTableCreator(m_factory->GetKindName());
    creator->SetSqlExecutor(m_executor.get());
    std::unique_ptr<TCreateTableDialog> dialog = TCreateTableDialog::Create();
    // The structure is shown, not edited: nothing can be created from here.
    if (auto *window = dynamic_cast<TCreateTableDlg *>(dialog.get()))
        window->SetReadOnly();
    dialog->SetTableCreator(creator.get());
    dialog->SetDictionary(m_dictionary);
    dialog->LoadTableInfo(*info);
    // info, creator and dialog stay alive until the modal dialog closes, since they are released
    // only at the end of this method.
    dialog->ShowModal();
}
