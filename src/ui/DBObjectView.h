#pragma once

#include <QIcon>
#include <QList>
#include <QObject>
#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;
class TDBDictionary;
class TDBObjectFactory;
class TSqlExecutor;

// The object browser of one database side: the database at the root, the
// folders "Tables" and "Views", the objects of the chosen schema below them,
// and the popup commands Refresh, Create Table, Drop Table, View Table
// Struct and View Table Data.
class TDBObjectView : public QObject
{
    Q_OBJECT

public:
    enum TImage { imgDatabase, imgTables, imgViews, imgTable, imgView };

    // The controls belong to the main window. images: one icon per TImage.
    TDBObjectView(QTreeWidget *tree, QLabel *schemaLabel, QComboBox *schemaList, const QList<QIcon> &images,
                  QMenu *popup, QObject *parent = nullptr);
    ~TDBObjectView() override;

    // Called by the main window's View Table Data command of this side.
    void SetViewDataCallback(std::function<void()> callback) { m_viewData = std::move(callback); }

    // Binds the view to the side after logon and shows its objects.
    void Attach(TDBObjectFactory *factory);
    // Empties the schema list and the tree; disables the popup items.
    void Clear();
    QString GetSchema() const;
    // The selected node's text when it is a table, else empty.
    QString GetSelectedTable() const;
    // The selected node's text when it is a table or a view, else empty.
    QString GetSelectedObject() const;
    void Refresh();

    // The popup commands.
    void CreateTable();
    void DropTable();
    void ViewTableStruct();

    QAction *RefreshAction() const { return m_refresh; }
    QAction *CreateTableAction() const { return m_createTable; }
    QAction *DropTableAction() const { return m_dropTable; }
    QAction *ViewTableStructAction() const { return m_viewStruct; }
    QAction *ViewTableDataAction() const { return m_viewDataAction; }
    QTreeWidget *Tree() const { return m_tree; }

private:
    void CreatePopupItems();
    void FillSchemas();
    void PrepareTree();
    void SchemaChanged();
    void SelectionChanged();
    void FillFolder(QTreeWidgetItem *folder, const QStringList &names, TImage image);
    QTreeWidgetItem *Folder(int index) const;
    // A node two levels below the root: a table or a view.
    bool IsObjectNode(const QTreeWidgetItem *node) const;
    bool IsTableNode(const QTreeWidgetItem *node) const;
    bool RequireTable(QString &table);

    QTreeWidget *m_tree;
    QLabel *m_schemaLabel;
    QComboBox *m_schemaList;
    QList<QIcon> m_images;
    QMenu *m_popup;
    std::function<void()> m_viewData;
    TDBObjectFactory *m_factory = nullptr;
    TDBDictionary *m_dictionary = nullptr;
    std::unique_ptr<TSqlExecutor> m_executor;
    QAction *m_refresh = nullptr;
    QAction *m_createTable = nullptr;
    QAction *m_dropTable = nullptr;
    QAction *m_viewStruct = nullptr;
    QAction *m_viewDataAction = nullptr;
    bool m_itemsInserted = false;
};
