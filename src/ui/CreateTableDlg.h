#pragma once

#include "app/NameValueList.h"
#include "schema/CreateTableDialog.h"

#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class CreateTableDlg;
}
class QTableWidget;
class TChoiceDelegate;
class TDBObjectFactory;
class TSqlMessageForm;
class TTableInfo;

// Edits one table's structure (name, schema, columns with type, default,
// not-null, primary-key and auto-increment flags, indexes), shows its DDL
// and creates it through the side's table creator; read-only it shows an
// existing table's structure. Start it empty, from a name=type field list,
// or pre-filled from a TTableInfo (a source table's structure).
//   TCreateTableDlg dlg(sideFactory, parent); dlg.LoadTableInfo(info); dlg.ShowModal();
// Without a side, SetTableCreator and SetDictionary bind it (the table
// creation commands do so through TCreateTableDialog).
class TCreateTableDlg : public QDialog, public TCreateTableDialog
{
    Q_OBJECT

public:
    enum TColumn { colName, colType, colDefault, colNotNull, colPrimaryKey, colAutoIncrement };
    enum TIndexColumn { idxName, idxColumns, idxType };

    explicit TCreateTableDlg(TDBObjectFactory *side = nullptr, QWidget *parent = nullptr);
    ~TCreateTableDlg() override;

    // Makes the table creation commands of the lower layers use this dialog.
    static void InstallAsTableDialog();

    void SetReadOnly();
    bool IsReadOnly() const { return m_readOnly; }
    void SetTableCreator(TTableCreator *creator) override;
    void SetDictionary(TDBDictionary *dictionary) override;
    void SelectSchema(const QString &schema) override;
    void SetTableName(const QString &name) override;
    void SetFieldList(const TNameValueList &fields) override;
    void FillFromFieldList() override;
    void LoadTableInfo(const TTableInfo &info) override;
    bool ShowModal() override;
    bool TableCreated() const override { return m_created; }
    QString TableName() const override;

    // The structure as the form holds it now.
    TTableInfo BuildTableInfo() const;
    // The DDL the creator makes of the form; the error text when it cannot.
    QString GeneratedSql() const;
    // Validates the form, creates the table and tells the outcome; closes
    // the dialog when the table was created (OK button).
    void Confirm();
    // First failing check's message (empty when the form is valid).
    bool Validate();
    void InsertColumn();
    void DeleteColumn();
    void InsertIndex();
    void DeleteIndex();
    void ShowSqlView();
    void ShowFormView();
    bool ShowsSqlView() const;

    // Replace the message boxes (tests answer them without a window).
    void SetMessageHandler(std::function<void(const QString &)> handler);
    void SetSqlMessageHandler(std::function<void(const QString &message, const QString &sql)> handler);

private:
    void ConnectControls();
    void ClearGrids();
    void AddColumnRow(int row, const QString &name, const QString &type, const QString &defaultValue, bool notNull,
                      bool primaryKey, bool autoIncrement);
    void AddIndexRow(int row, const QString &name, const QString &columns, const QString &type);
    QString UniqueColumnName(const QString &name, int beforeRow) const;
    QString NormalizedColumnList(const QString &columns) const;
    void ColumnChanged(int row, int column);
    void InsertRow(QTableWidget *grid);
    void DeleteRow(QTableWidget *grid, const QString &message);
    void ApplyReadOnly(QTableWidget *grid);
    bool Fail(const QString &message, QWidget *focus);
    bool FailAtCell(const QString &message, QTableWidget *grid, int row, int column);
    bool ValidateColumns();
    bool ValidateIndexes();
    void ShowMessage(const QString &message);
    QString CellText(const QTableWidget *grid, int row, int column) const;
    bool IsChecked(const QTableWidget *grid, int row, int column) const;

    std::unique_ptr<Ui::CreateTableDlg> m_ui;
    std::unique_ptr<TTableCreator> m_ownCreator;
    TTableCreator *m_creator = nullptr;
    TDBDictionary *m_dictionary = nullptr;
    TNameValueList m_fieldList;
    TChoiceDelegate *m_typeDelegate;
    TChoiceDelegate *m_indexTypeDelegate;
    TSqlMessageForm *m_sqlMessage;
    std::function<void(const QString &)> m_messageHandler;
    std::function<void(const QString &, const QString &)> m_sqlMessageHandler;
    bool m_readOnly = false;
    bool m_created = false;
    bool m_filling = false;
};
