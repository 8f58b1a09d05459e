#pragma once

#include <QDialog>
#include <functional>

class QCheckBox;
class QGridLayout;

// "Start a task - Lumenbridge": links to the four conversions and to their
// saved sessions (with each kind's recent session files), and the choice
// whether the dialog shows at start.
class TStartTaskDlg : public QDialog
{
    Q_OBJECT

public:
    // kind: the session kind ("TableToTable", ...); fileName empty for a
    // new session or "ask for a file".
    using TStartNew = std::function<void(const QString &kind, const QString &caption)>;
    using TOpenSession = std::function<void(const QString &kind, const QString &fileName)>;

    TStartTaskDlg(TStartNew startNew, TOpenSession openSession, QWidget *parent = nullptr);

    QCheckBox *DoNotShowBox() const { return m_doNotShow; }

private:
    void AddWizardLink(QGridLayout *grid, int row, const QString &text, const QString &kind, const QString &caption);
    void AddSessionLink(QGridLayout *grid, int row, const QString &text, const QString &kind,
                        const QString &recentKey);
    void DoNotShowClicked(bool checked);

    TStartNew m_startNew;
    TOpenSession m_openSession;
    QCheckBox *m_doNotShow;
};
