/*
 * Opens a separate SQL form on the target-side factory, runs the query modally and frees the form
 * when Show returns; Install makes Show the wizards' target-query viewer.
 */
#include "ui/TargetQueryWindow.h"

#include "db/DBObjectFactory.h"
#include "db/DBObjectFactoryStore.h"
#include "ui/SqlForm.h"
#include "wizard/WizardServices.h"

#include <memory>

namespace TargetQueryWindow {

void Show(const QString &sql)
{
    TDBObjectFactory *target = DBObjectFactoryStore::DestDBObjectFactory();
    auto form = std::make_unique<TSqlForm>(target);
    if (target)
        form->setWindowTitle(QStringLiteral("Target ") + target->GetKindName() + QStringLiteral(": ") + sql);
    form->SetSqlText(sql);
    form->ShowModalAndRun();
}

void Install()
{
    WizardServices::SetTargetQueryViewer(&Show);
}

} // namespace TargetQueryWindow
