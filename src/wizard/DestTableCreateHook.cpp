/*
 * Keeps one process-wide create-table function in a function-local static. Install replaces it,
 * and CreateTable returns empty text while none is installed.
 */
#include "wizard/DestTableCreateHook.h"

namespace DestTableCreateHook {
namespace {

TCreateTable &Hook()
{
    static TCreateTable hook;
    return hook;
}

} // namespace

void Install(TCreateTable createTable)
{
    Hook() = std::move(createTable);
}

bool IsInstalled()
{
    return static_cast<bool>(Hook());
}

QString CreateTable(QWidget *parent, const QString &schema, TSourceOptions *source)
{
    return Hook() ? Hook()(parent, schema, source) : QString();
}

} // namespace DestTableCreateHook
