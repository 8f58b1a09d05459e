#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

class QHBoxLayout;
class QListWidget;
class QPushButton;
class QVBoxLayout;

// One page of a conversion wizard: the step list on the left, the work area
// with the page's controls, and the buttons at the bottom. The page holds no
// conversion logic: its buttons call back into the wizard, and its controls
// are reached by name through the control bundles.
class TWizardDlg : public QDialog
{
    Q_OBJECT

public:
    using TPageEvent = std::function<void(TWizardDlg *page)>;
    using TStep = std::pair<QString, QString>; // caption, description

    // formName: the page's component name, used in the messages about
    // missing controls.
    TWizardDlg(const QString &formName, QWidget *parent);

    // One item per step; the current one highlighted.
    void SetSteps(const std::vector<TStep> &steps, int current);
    QListWidget *StepList() const { return m_steps; }

    TPageEvent OnBack;
    TPageEvent OnNext;
    TPageEvent OnClose;

    QPushButton *btnBack = nullptr;
    QPushButton *btnNext = nullptr;
    QPushButton *btnCancel = nullptr;

    // Escape and Cancel close the page (and, through the wizard, all pages).
    void reject() override;
    // Closes the page without any question: the wizard is ending.
    void CloseQuietly();
    bool ClosingQuietly() const { return m_closingQuietly; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // The area for the page's controls.
    QWidget *WorkArea() const { return m_workArea; }
    QHBoxLayout *ButtonRow() const { return m_buttonRow; }

private:
    // Tab order follows reading order: the work area's controls by row and
    // column, then the buttons from left to right.
    void ArrangeTabOrder();

    QListWidget *m_steps;
    QWidget *m_workArea;
    QHBoxLayout *m_buttonRow;
    bool m_closingQuietly = false;
};
