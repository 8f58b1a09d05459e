#pragma once

#include "ui/ConvertFormManager.h"

#include <QString>
#include <functional>

class TDBObjectFactory;
class TSqlForm;

// Opens SQL windows on the source or the target as child windows, titled
// from the prefix the caller passes ("Source DB2:", "Target Oracle:").
class TDBConvertFormManager : public TConvertFormManager
{
public:
    // source, dest: the two sides' factories (not owned).
    TDBConvertFormManager(QWidget *mainWindow, QMdiArea *area, QTabBar *tabs, TDBObjectFactory *source,
                          TDBObjectFactory *dest);

    // prefix + " Query", empty.
    TSqlForm *OpenSourceQuery(const QString &prefix);
    TSqlForm *OpenTargetQuery(const QString &prefix);
    // prefix + " " + the file name without folder, with the file loaded.
    TSqlForm *OpenSourceSqlFile(const QString &fileName, const QString &prefix);
    TSqlForm *OpenTargetSqlFile(const QString &fileName, const QString &prefix);
    // prefix + " " + sql, with the text set and run at once.
    TSqlForm *OpenSourceSqlWithText(const QString &sql, const QString &prefix);
    TSqlForm *OpenTargetSqlWithText(const QString &sql, const QString &prefix);

private:
    // Null when the window could not be made; nothing is bound, filled or
    // shown then.
    TSqlForm *OpenSqlForm(TDBObjectFactory *side, const QString &title);
    TSqlForm *OpenSqlFile(TDBObjectFactory *side, const QString &fileName, const QString &prefix);
    TSqlForm *OpenSqlWithText(TDBObjectFactory *side, const QString &sql, const QString &prefix);

    TDBObjectFactory *m_source;
    TDBObjectFactory *m_dest;
};
