#pragma once

#include "wizard/support/WizardFixture.h"
#include "wizard/ConvertWizard.h"
#include "wizard/SessionSaveDlg.h"
#include "wizard/WizardLauncher.h"
#include "wizard/pages/WizardDlg.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>
#include <functional>
#include <memory>

namespace wizardtest {

// The control of that name and class on the page; fails the test when the
// page has none.
template <class T>
T *Control(QWidget *page, const char *name)
{
    T *control = page->findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(control, nullptr) << "no " << name << " on " << page->objectName().toStdString();
    return control;
}

inline void Click(QWidget *page, const char *name)
{
    if (auto *button = Control<QAbstractButton>(page, name))
        button->click();
    Settle();
}

// Chooses the item of that text as a user would (nothing when it is missing).
inline bool Choose(QWidget *page, const char *comboName, const QString &text)
{
    auto *combo = Control<QComboBox>(page, comboName);
    const int index = combo ? combo->findText(text) : -1;
    if (index < 0)
        return false;
    combo->setCurrentIndex(index);
    Settle();
    return true;
}

inline QStringList Items(QWidget *page, const char *comboName)
{
    QStringList items;
    if (auto *combo = Control<QComboBox>(page, comboName)) {
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
    }
    return items;
}

// The named controls in the order Tab visits them, from the first one.
inline QStringList TabOrder(QWidget *page, const QString &first, int steps)
{
    QStringList names;
    QWidget *widget = page->findChild<QWidget *>(first);
    for (int i = 0; widget && i < steps; ++i, widget = widget->nextInFocusChain()) {
        const bool tabStop = (widget->focusPolicy() & Qt::TabFocus) && widget->isVisible();
        if (tabStop && !widget->objectName().isEmpty() && !names.contains(widget->objectName()))
            names << widget->objectName();
    }
    return names;
}

// A table-to-table wizard on the target page with the source table chosen;
// the messages shown so far explain a page that did not open.
inline std::unique_ptr<TConvertWizard> TableWizardOnTargetPage(const QString &sourceTable, const QStringList &messages)
{
    std::unique_ptr<TConvertWizard> wizard = WizardLauncher::NewWizard(QStringLiteral("TableToTable"));
    wizard->Start();
    Settle();
    TWizardDlg *first = wizard->Pages().front();
    EXPECT_TRUE(Choose(first, "cbbSourceTable", sourceTable));
    Click(first, "btnNext");
    EXPECT_TRUE(wizard->DestPage()->isVisible()) << messages.join(" / ").toStdString();
    return wizard;
}

// Runs the action once the save dialog is open: it types the file name and
// presses the button of that name.
inline void AnswerSaveDialog(const QString &fileName, const char *buttonName)
{
    auto attempt = std::make_shared<std::function<void()>>();
    auto remaining = std::make_shared<int>(500);
    *attempt = [fileName, buttonName, attempt, remaining] {
        QWidget *dialog = TSessionSaveDlg::ActiveWindow();
        if (!dialog) {
            if (--*remaining > 0)
                QTimer::singleShot(10, *attempt);
            return;
        }
        dialog->findChild<QLineEdit *>(QStringLiteral("edtSessionFile"))->setText(fileName);
        dialog->findChild<QAbstractButton *>(QString::fromLatin1(buttonName))->click();
    };
    QTimer::singleShot(0, *attempt);
}

} // namespace wizardtest
