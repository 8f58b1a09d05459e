#pragma once

#include "wizard/pages/WizardDlg.h"

#include <QString>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QEventLoop;
class QWidget;
class TConvertDlg;
class TConvertSession;
class TConvertSessionViewConfiguration;
class TConvertTypeOptions;
class TConvertUIPackage;
class TSummaryDlg;

// Leads the user through the pages of one conversion session, from the
// source to the run. The pages hold no logic: their buttons call back into
// the wizard, which validates and saves through the controllers of its
// configuration. Descendants make the source pages, fill the steps and bind
// the bundles to their pages; their constructors end with Build.
class TConvertWizard
{
public:
    virtual ~TConvertWizard();
    TConvertWizard(const TConvertWizard &) = delete;
    TConvertWizard &operator=(const TConvertWizard &) = delete;

    // Shows the first page; returns when the wizard's pages have closed.
    void Run();
    // Loads the session file into the pages and shows the summary page;
    // returns when the pages have closed.
    void OpenSessionFile(const QString &fileName);

    // The same without waiting: for a caller that runs its own event loop.
    void Start();
    void LoadSessionFile(const QString &fileName);
    // True while any page is open.
    bool IsOpen() const;

    TConvertSession &Session() const { return *m_session; }
    TConvertUIPackage &UIPackage() const { return *m_package; }
    TConvertSessionViewConfiguration &Configuration() const { return *m_configuration; }
    const std::vector<TWizardDlg::TStep> &Steps() const { return m_steps; }
    // The pages in creation order.
    std::vector<TWizardDlg *> Pages() const;
    TWizardDlg *DestPage() const { return m_destPage; }
    TSummaryDlg *SummaryPage() const { return m_summaryPage; }
    TConvertDlg *RunPage() const { return m_runPage; }

protected:
    // kind: copied; it becomes the process's current conversion kind.
    TConvertWizard(const TConvertTypeOptions &kind, QWidget *parent);
    void Build();

    virtual void CreateSourcePages() = 0;
    virtual void CreateMapPage() = 0;
    virtual void FillSteps() = 0;
    virtual void BindPackages() = 0;
    virtual void AdjustSession() {}
    virtual void AdjustPackage() {}
    virtual void DestNext() = 0;
    virtual void ShowLoadedSession();

    const TConvertTypeOptions &Kind() const { return *m_kind; }
    QWidget *ParentWidget() const { return m_parent; }
    TWizardDlg *AddPage(TWizardDlg *page);
    void AddStep(const QString &caption, const QString &description) { m_steps.emplace_back(caption, description); }
    // Shows the next page in front and hides the current one.
    void MoveTo(TWizardDlg *next, TWizardDlg *current);
    // A page callback whose errors reach the application's error report
    // instead of the event loop.
    TWizardDlg::TPageEvent Guarded(std::function<void()> action);
    // The summary page with the session, in front of the page it follows.
    void ShowSummary(TWizardDlg *current);

private:
    void CreatePages();
    void WirePages();
    void ApplySteps();
    void WaitClosed();
    void GoBack(TWizardDlg *page);
    void CloseAll(TWizardDlg *page);
    void SummaryNext();
    void RunConversion();
    void CheckValues();

    std::unique_ptr<TConvertTypeOptions> m_kind;
    QWidget *m_parent;
    std::vector<std::unique_ptr<TWizardDlg>> m_pages;
    std::unique_ptr<TConvertUIPackage> m_package;
    std::unique_ptr<TConvertSession> m_session;
    std::unique_ptr<TConvertSessionViewConfiguration> m_configuration;
    std::vector<TWizardDlg::TStep> m_steps;
    TWizardDlg *m_destPage = nullptr;
    TSummaryDlg *m_summaryPage = nullptr;
    TConvertDlg *m_runPage = nullptr;
    bool m_closing = false;
    QEventLoop *m_loop = nullptr;
};
