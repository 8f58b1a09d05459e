#pragma once

#include <QString>
#include <functional>

class QWidget;
class TSourceOptions;

// How the target page's New Table button reaches the create-table dialog,
// which lives in the desktop layer above the wizard: that layer installs
// the hook at start-up. The hook shows the dialog pre-filled from the source
// item's structure for the target schema and returns the created table's
// name, or empty text when nothing was created.
namespace DestTableCreateHook {

using TCreateTable = std::function<QString(QWidget *parent, const QString &schema, TSourceOptions *source)>;

// An empty function removes the hook.
void Install(TCreateTable createTable);
bool IsInstalled();
QString CreateTable(QWidget *parent, const QString &schema, TSourceOptions *source);

} // namespace DestTableCreateHook
