/*
 * Finds named child widgets of a page and raises when a required one is missing. The base bundle's
 * binding finds nothing.
 */
#include "wizard/UIPackage.h"

#include "app/AppException.h"

#include <QWidget>

void TUIPackage::BindControls(QWidget *)
{
}

QWidget *FindControl(QWidget *page, const QString &name)
{
    // A null page or an empty name gives null without a search.
    if (!page || name.isEmpty())
        return nullptr;
    return page->findChild<QWidget *>(name);
}

QWidget *FindRequiredControl(QWidget *page, const QString &name)
{
    QWidget *control = FindControl(page, name);
    if (!control)
        RaiseMissingControl(page, name);
    return control;
}

void RaiseMissingControl(QWidget *page, const QString &name)
{
    // A null page gives an empty page name in the message.
    throw AppException(QStringLiteral("Can not find '") + name + QStringLiteral("' in '")
                       + (page ? page->objectName() : QString()) + QLatin1Char('\''));
}
