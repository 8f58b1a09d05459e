#pragma once

#include "app/Object.h"

#include <QString>

class QWidget;

// A control bundle: references to named controls of one page dialog, found
// by name when the bundle is bound to the page. It does not own the
// controls; it owns the sub-bundles it makes itself.
class TUIPackage : public TObject
{
public:
    virtual void BindControls(QWidget *page);
};

// The bundle of one part of a page; as it is, a part without controls.
class TPartUIPackage : public TUIPackage
{
};

// The page's control of that name; raises "Can not find '<name>' in
// '<page name>'" when there is none.
QWidget *FindRequiredControl(QWidget *page, const QString &name);
// The control of that name, or null.
QWidget *FindControl(QWidget *page, const QString &name);
[[noreturn]] void RaiseMissingControl(QWidget *page, const QString &name);

// Typed lookups: a control of the name but of another kind counts as missing.
template <class T>
T *FindRequired(QWidget *page, const QString &name)
{
    QWidget *control = FindRequiredControl(page, name);
    auto *typed = qobject_cast<T *>(control);
    if (!typed)
        RaiseMissingControl(page, name);
    return typed;
}

template <class T>
T *FindOptional(QWidget *page, const QString &name)
{
    return qobject_cast<T *>(FindControl(page, name));
}
