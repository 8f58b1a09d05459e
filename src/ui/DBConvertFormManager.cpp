/*
 * Opens TSqlForm child windows through the pager, binds each one to the source or target factory,
 * and titles it from the caller's prefix. Each Source/Target pair differs only in the factory it
 * passes. The file variant loads the file after the window opens and closes the tab again if
 * loading fails. The text variant sets the SQL and runs it at once.
 */
#include "ui/DBConvertFormManager.h"

#include "ui/MDIPager.h"
#include "ui/SqlForm.h"
#include "ui/UiGuard.h"

#include <QFileInfo>
#include <QTabBar>

TDBConvertFormManager::TDBConvertFormManager(QWidget *mainWindow, QMdiArea *area, QTabBar *tabs,
                                             TDBObjectFactory *source, TDBObjectFactory *dest)
    : TConvertFormManager(mainWindow, area, tabs)
    , m_source(source)
    , m_dest(dest)
{
}

TSqlForm *TDBConvertFormManager::OpenSqlForm(TDBObjectFactory *side, const QString &title)
{
    // The pager supplies the parent. qobject_cast yields null when the content is null or is not a
    // TSqlForm.
    QWidget *content = Pager().OpenChild([](QWidget *parent) { return new TSqlForm(nullptr, parent); }, title);
    auto *form = qobject_cast<TSqlForm *>(content);
    if (form) {
        form->BindTo(side);
        form->setWindowTitle(title);
    }
    return form;
}

TSqlForm *TDBConvertFormManager::OpenSourceQuery(const QString &prefix)
{
    return OpenSqlForm(m_source, prefix + QStringLiteral(" Query"));
}

TSqlForm *TDBConvertFormManager::OpenTargetQuery(const QString &prefix)
{
    return OpenSqlForm(m_dest, prefix + QStringLiteral(" Query"));
}

TSqlForm *TDBConvertFormManager::OpenSqlFile(TDBObjectFactory *side, const QString &fileName, const QString &prefix)
{
    TSqlForm *form = OpenSqlForm(side, prefix + QLatin1Char(' ') + QFileInfo(fileName).fileName());
    // A false result from UiGuard::Run means the load failed.
    if (form && !UiGuard::Run([form, &fileName] { form->LoadSqlFile(fileName); })) {
        // A file that cannot be read leaves no empty window behind.
        Pager().CloseTab(Pager().Tabs()->count() - 1);
        return nullptr;
    }
    return form;
}

TSqlForm *TDBConvertFormManager::OpenSourceSqlFile(const QString &fileName, const QString &prefix)
{
    return OpenSqlFile(m_source, fileName, prefix);
}

TSqlForm *TDBConvertFormManager::OpenTargetSqlFile(const QString &fileName, const QString &prefix)
{
    return OpenSqlFile(m_dest, fileName, prefix);
}

TSqlForm *TDBConvertFormManager::OpenSqlWithText(TDBObjectFactory *side, const QString &sql, const QString &prefix)
{
    // The whole SQL text becomes part of the window title.
    TSqlForm *form = OpenSqlForm(side, prefix + QLatin1Char(' ') + sql);
    if (form) {
        form->SetSqlText(sql);
        form->Run();
    }
    return form;
}

TSqlForm *TDBConvertFormManager::OpenSourceSqlWithText(const QString &sql, const QString &prefix)
{
    return OpenSqlWithText(m_source, sql, prefix);
}

TSqlForm *TDBConvertFormManager::OpenTargetSqlWithText(const QString &sql, const QString &prefix)
{
    return OpenSqlWithText(m_dest, sql, prefix);
}
