#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class TDBObjectFactory;
class TPanDBGrid;
class TRecordNavigator;

// A modal window that runs one select statement on one side's connection
// and shows its rows (read 50 at a time as the user scrolls) with record
// numbers and the record count.
//   TViewDataForm form(sideFactory, parent); form.ShowSql("select * from " + quotedName);
class TViewDataForm : public QDialog
{
    Q_OBJECT

public:
    explicit TViewDataForm(TDBObjectFactory *side = nullptr, QWidget *parent = nullptr);
    ~TViewDataForm() override;

    void BindTo(TDBObjectFactory *side);
    // Runs sql and fills the grid without showing the window; an error
    // opening the statement is raised to the caller.
    void OpenSql(const QString &sql);
    // OpenSql, then shows the window modally; the statement is closed when
    // the window closes. Always answers true (errors are raised).
    bool ShowSql(const QString &sql);
    void CloseQuery();

    TPanDBGrid *Grid() const { return m_grid; }
    QString CountText() const;

    // The wizards' "..." buttons show a table's rows in this window.
    static void InstallAsWizardDataViewer();

private:
    TDBObjectFactory *m_side = nullptr;
    TPanDBGrid *m_grid;
    TRecordNavigator *m_navigator;
    QLabel *m_count;
    QPushButton *m_close;
};
