/*
 * Registers the wizard's concrete source controllers and bundles with the runtime type registry.
 * Each is registered under its base name as qualified by the session object factory, so each can
 * later be created from that name.
 */
#include "wizard/WizardClassInit.h"

#include "app/RttiUtil.h"
#include "session/ConvertSessionObjectFactory.h"
#include "wizard/QuerySourceController.h"
#include "wizard/QuerySourceUIPackage.h"
#include "wizard/SchemaChoiceController.h"
#include "wizard/SchemaChoiceUIPackage.h"
#include "wizard/TableSourceController.h"
#include "wizard/TableSourceUIPackage.h"

namespace {

template <class T>
void Register(const char *baseName)
{
    // The same qualification is applied when objects are created by name, so base name
    // "TableSourceController" is found under its qualified form.
    TRttiUtil::RegisterType<T>(TConvertSessionObjectFactory::QualifiedClassName(QLatin1String(baseName)));
}

} // namespace

void RegisterWizardClasses()
{
    Register<TTableSourceUIPackage>("TableSourceUIPackage");
    Register<TTableSourceController>("TableSourceController");
    Register<TQuerySourceUIPackage>("QuerySourceUIPackage");
    Register<TQuerySourceController>("QuerySourceController");
    Register<TSchemaChoiceUIPackage>("SchemaChoiceUIPackage");
    Register<TSchemaChoiceController>("SchemaChoiceController");
    // The kind folders are registered after the classes above.
    RegisterWizardKindClasses();
}
