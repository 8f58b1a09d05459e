/*
 * Registers the UI classes and creates the windowed-run service by name through the class
 * registry. A zero-delay timer, which fires once RunMainWindow's event loop runs, collects the
 * visible main forms and closes them so the call can return. The title and both application names
 * are then compared with the name passed in.
 */
#include "app/AppServices.h"
#include "app/RttiUtil.h"
#include "ui/MainForm.h"
#include "ui/UiClassInit.h"

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

// The windowed run shows exactly one main form titled "Lumenbridge" and
// returns when it is closed.
TEST(WindowedRun, ShowsOneMainFormAndReturnsWhenItCloses)
{
    RegisterUiClasses();
    auto run = TRttiUtil::CreateAs<IAppWindowedRun>(AppServiceNames::WindowedRun);

    QList<QWidget *> shown;
    QString title;
    // Only widgets that are TMainForm and visible are counted, so hidden or other top-level
    // windows do not affect the count.
    QTimer::singleShot(0, [&] {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (qobject_cast<TMainForm *>(widget) && widget->isVisible())
                shown << widget;
        if (!shown.isEmpty())
            title = shown.first()->windowTitle();
        for (QWidget *widget : shown)
            widget->close();
    });
    run->RunMainWindow(QStringLiteral("Lumenbridge"));

    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(title, "Lumenbridge");
    EXPECT_EQ(QApplication::applicationDisplayName(), "Lumenbridge");
    EXPECT_EQ(QApplication::applicationName(), "Lumenbridge");
}
