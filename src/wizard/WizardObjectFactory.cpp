/*
 * Builds the controllers, control bundles and page dialogs of a conversion wizard from the session
 * kind. Source parts come by name from the session object factory's role tables; the show-data
 * classes are built directly with an origin type. Destination, item map, field map, preview and
 * run parts are chosen by the kind's shape and its source and destination types. A kind matching
 * no case raises an error that names the operation and the kind. The item map columns accept only
 * table sets.
 */
#include "wizard/WizardObjectFactory.h"

#include "app/AppException.h"
#include "app/RttiUtil.h"
#include "session/ConvertSessionObjectFactory.h"
#include "session/ConvertTypeOptions.h"
#include "wizard/1ItemSourceSetController.h"
#include "wizard/ConvertExecuteUIPackage.h"
#include "wizard/ConvertMiscController.h"
#include "wizard/ConvertRowsSelectController.h"
#include "wizard/ConvertRowsSelectUIPackage.h"
#include "wizard/ConvertSessionExecuteController.h"
#include "wizard/ConvertUIPackage.h"
#include "wizard/DestSetController.h"
#include "wizard/ExecuteController.h"
#include "wizard/FieldMapUIPackage.h"
#include "wizard/GridPreviewController.h"
#include "wizard/ItemMapUIPackage.h"
#include "wizard/NItemSourceSetController.h"
#include "wizard/NItemSourceSetUIPackage.h"
#include "wizard/NToNItemMapController.h"
#include "wizard/NullFieldMapController.h"
#include "wizard/NullItemMapController.h"
#include "wizard/NullItemMapUIPackage.h"
#include "wizard/PreviewController.h"
#include "wizard/PreviewUIPackage.h"
#include "wizard/SchemaDestSetController.h"
#include "wizard/SchemaDestUIPackage.h"
#include "wizard/ShowDataSourceController.h"
#include "wizard/ShowDataSourceUIPackage.h"
#include "wizard/TableDestController.h"
#include "wizard/TableDestUIPackage.h"
#include "wizard/TableFieldMapController.h"
#include "wizard/TableItemMapDestColumnController.h"
#include "wizard/TableItemMapFiledsConfigColumnController.h"
#include "wizard/TableItemMapSourceColumnController.h"
#include "wizard/pages/WizardPages.h"

namespace {

// These role-table names are built here directly, because their constructors take the origin type.
const QString ShowDataSourceUIPackage = QStringLiteral("ShowDataSourceUIPackage");
const QString ShowDataSourceController = QStringLiteral("ShowDataSourceController");

TConvertSessionObjectFactory &Factory()
{
    return TConvertSessionObjectFactory::Current();
}

template <class T>
std::unique_ptr<T> MadeByName(const QString &baseName)
{
    // The base name is qualified the same way as at registration, and the registry creates the
    // instance as T.
    return TRttiUtil::CreateAs<T>(TConvertSessionObjectFactory::QualifiedClassName(baseName));
}

// For NewDestSetController, the message begins "TConvertSessionObjectFactory.NewDestSetController
// Error ConvertTypeOptions: " and ends with the kind's description.
[[noreturn]] void RaiseKindError(const char *operation, const TConvertTypeOptions &kind)
{
    throw AppException(QStringLiteral("TConvertSessionObjectFactory.") + QLatin1String(operation)
                       + QStringLiteral(" Error ConvertTypeOptions: ") + kind.DescribeKind());
}

// The columns of the many-to-many item map know tables only.
void RequireTableSet(const char *operationAndSide, const QString &type)
{
    // Any type other than exactly "TableSet" raises, with the operation and the rejected type in
    // the message.
    if (type != QLatin1String("TableSet"))
        throw AppException(QStringLiteral("TDBToDBSessionObjectFactory.") + QLatin1String(operationAndSide)
                           + QStringLiteral(": ") + type);
}

QString SetTypeOf(const TConvertTypeOptions &kind)
{
    // Only N-to-N gives SetTypeNToN and any other kind gives SetTypeNTo1; the callers here pass
    // only N-to-1 or N-to-N kinds.
    return kind.IsNToN() ? QStringLiteral("SetTypeNToN") : QStringLiteral("SetTypeNTo1");
}

} // namespace

namespace WizardObjectFactory {

QString OriginType(const QString &itemType)
{
    // For example, "Query" gives "Query_Origin".
    return itemType + QStringLiteral("_Origin");
}

std::unique_ptr<TSourceUIPackage> NewSourceUIPackage(const QString &sourceType)
{
    const QString baseName = Factory().GetSourceRoleClass(sourceType, QStringLiteral("SourceUIPackage"));
    // When the role table names ShowDataSourceUIPackage, the package is built here with the source
    // type's origin type. Any other name is created through the registry.
    if (baseName == ShowDataSourceUIPackage)
        return std::make_unique<TShowDataSourceUIPackage>(OriginType(sourceType));
    return MadeByName<TSourceUIPackage>(baseName);
}

std::unique_ptr<TSourceController> NewSourceController(const QString &sourceType)
{
    const QString baseName = Factory().GetSourceRoleClass(sourceType, QStringLiteral("SourceController"));
    if (baseName == ShowDataSourceController)
        return std::make_unique<TShowDataSourceController>(OriginType(sourceType));
    return MadeByName<TSourceController>(baseName);
}

std::unique_ptr<TPartUIPackage> NewSourceSetChoiceUIPackage(const QString &sourceType)
{
    // There is no special case here: the class named by the role table is created by name.
    return MadeByName<TPartUIPackage>(Factory().GetSourceRoleClass(sourceType, QStringLiteral("SourceSetChoiceUIPackage")));
}

std::unique_ptr<TDataConvertController> NewSourceSetChoiceController(const QString &sourceType)
{
    return MadeByName<TDataConvertController>(
        Factory().GetSourceRoleClass(sourceType, QStringLiteral("SourceSetChoiceController")));
}

std::unique_ptr<TItemMapSourceColumnController> NewItemMapSourceColumnController(const QString &sourceType)
{
    // Raises before anything is created, so the source type must be TableSet.
    RequireTableSet("NewItemMapSourceColumnController Error SourceType", sourceType);
    return std::make_unique<TTableItemMapSourceColumnController>();
}

std::unique_ptr<TItemMapDestColumnController> NewItemMapDestColumnController(const QString &destType)
{
    RequireTableSet("NewItemMapDestColumnController Error DestType", destType);
    return std::make_unique<TTableItemMapDestColumnController>();
}

std::unique_ptr<TItemMapFiledsConfigColumnController> NewItemMapFieldsConfigColumnController(const QString &destType)
{
    RequireTableSet("NewItemMapFiledsConfigColumnController Error DestType", destType);
    return std::make_unique<TTableItemMapFiledsConfigColumnController>();
}

std::unique_ptr<TSourceSetController> NewSourceSetController(const TConvertTypeOptions &kind)
{
    // A 1-to-1 kind uses a single-item set of the kind's source type. N-to-1 and N-to-N get the
    // N-item controller, built from SetBaseName of the source type and the set type tag.
    if (kind.Is1To1())
        return std::make_unique<T1ItemSourceSetController>(kind.SourceType);
    if (kind.IsNTo1() || kind.IsNToN())
        return std::make_unique<TNItemSourceSetController>(TConvertTypeOptions::SetBaseName(kind.SourceType),
                                                           SetTypeOf(kind));
    // Reached only for a kind of none of the three shapes; RaiseKindError does not return.
    RaiseKindError("NewSourceSetController", kind);
}

std::unique_ptr<TPartUIPackage> NewSourceAreaUIPackage(const TConvertTypeOptions &kind)
{
    // For 1-to-1, the source area is the source type's own bundle from the role table.
    if (kind.Is1To1())
        return NewSourceUIPackage(kind.SourceType);
    if (kind.IsNTo1() || kind.IsNToN())
        return std::make_unique<TNItemSourceSetUIPackage>(TConvertTypeOptions::SetBaseName(kind.SourceType),
                                                          SetTypeOf(kind));
    RaiseKindError("NewSourceAreaUIPackage", kind);
}

// The destination, mapping, preview and run areas keep their option groups
// through these bases until their pages bring the controllers that edit
// them.
std::unique_ptr<TDestSetController> NewDestSetController(const TConvertTypeOptions &kind)
{
    // Cases are tried in order: a Table destination for 1-to-1 or N-to-1, then a TableSet for
    // N-to-N, then the plain base for any other destination of a known shape.
    if ((kind.Is1To1() || kind.IsNTo1()) && kind.DestType == QLatin1String("Table"))
        return std::make_unique<TTableDestController>();
    if (kind.IsNToN() && kind.DestType == QLatin1String("TableSet"))
        return std::make_unique<TSchemaDestSetController>();
    if (kind.Is1To1() || kind.IsNTo1() || kind.IsNToN())
        return std::make_unique<TDestSetController>();
    RaiseKindError("NewDestSetController", kind);
}

std::unique_ptr<TPartUIPackage> NewDestAreaUIPackage(const TConvertTypeOptions &kind)
{
    // Matches NewDestSetController case by case, so the controller and the bundle of an area fit
    // each other.
    if ((kind.Is1To1() || kind.IsNTo1()) && kind.DestType == QLatin1String("Table"))
        return std::make_unique<TTableDestUIPackage>();
    if (kind.IsNToN() && kind.DestType == QLatin1String("TableSet"))
        return std::make_unique<TSchemaDestUIPackage>();
    if (kind.Is1To1() || kind.IsNTo1() || kind.IsNToN())
        return std::make_unique<TPartUIPackage>();
    RaiseKindError("NewDestAreaUIPackage", kind);
}

std::unique_ptr<TItemMapController> NewItemMapController(const TConvertTypeOptions &kind)
{
    // Every kind except N-to-N gets the null controller, including a kind of unknown shape.
    // NewItemMapUIPackage raises for that case instead.
    if (kind.IsNToN())
        return std::make_unique<TNToNItemMapController>(kind);
    return std::make_unique<TNullItemMapController>();
}

std::unique_ptr<TPartUIPackage> NewItemMapUIPackage(const TConvertTypeOptions &kind)
{
    if (kind.IsNToN())
        return std::make_unique<TItemMapUIPackage>();
    if (kind.Is1To1() || kind.IsNTo1())
        return std::make_unique<TNullItemMapUIPackage>();
    RaiseKindError("NewItemMapUIPackage", kind);
}

std::unique_ptr<TFieldMapController> NewFieldMapController(const TConvertTypeOptions &kind)
{
    // The choice rests on the destination type alone: Table gets the field map controller,
    // TableSet the null one, and any other type raises.
    if (kind.DestType == QLatin1String("Table"))
        return std::make_unique<TTableFieldMapController>();
    if (kind.DestType == QLatin1String("TableSet"))
        return std::make_unique<TNullFieldMapController>();
    RaiseKindError("NewFieldMapController", kind);
}

std::unique_ptr<TPartUIPackage> NewFieldMapUIPackage(const TConvertTypeOptions &kind)
{
    // No type raises here: TableSet gets an empty part, and any other type gets the field map
    // bundle.
    if (kind.DestType == QLatin1String("TableSet"))
        return std::make_unique<TPartUIPackage>();
    return std::make_unique<TFieldMapUIPackage>();
}

std::unique_ptr<TPreviewController> NewPreviewController(const TConvertTypeOptions &kind)
{
    // Only a Table destination gets a grid preview. Other destinations get the base controller
    // here and an empty part in NewPreviewUIPackage.
    if (kind.DestType == QLatin1String("Table"))
        return std::make_unique<TGridPreviewController>();
    return std::make_unique<TPreviewController>();
}

std::unique_ptr<TPartUIPackage> NewPreviewUIPackage(const TConvertTypeOptions &kind)
{
    if (kind.DestType == QLatin1String("Table"))
        return std::make_unique<TPreviewUIPackage>();
    return std::make_unique<TPartUIPackage>();
}

std::unique_ptr<TExecuteController> NewExecuteController(const TConvertTypeOptions &kind)
{
    if (kind.Is1To1() || kind.IsNTo1() || kind.IsNToN()) {
        // A set source type gets the N-item controller, whatever the destination.
        if (TConvertTypeOptions::IsSetType(kind.SourceType))
            return std::make_unique<TNItemConvertSessionExecuteController>();
        return std::make_unique<TConvertSessionExecuteController>();
    }
    RaiseKindError("NewExcuteController", kind);
}

std::unique_ptr<TPartUIPackage> NewExecuteUIPackage(const TConvertTypeOptions &kind)
{
    if (kind.Is1To1() || kind.IsNTo1() || kind.IsNToN()) {
        if (TConvertTypeOptions::IsSetType(kind.SourceType))
            return std::make_unique<TNItemConvertExecuteUIPackage>();
        return std::make_unique<TConvertExecuteUIPackage>();
    }
    RaiseKindError("NewExecuteUIPackage", kind);
}

// The row selection and misc parts are the same for every kind.
std::unique_ptr<TDataConvertController> NewRowsSelectController()
{
    return std::make_unique<TConvertRowsSelectController>();
}

std::unique_ptr<TPartUIPackage> NewRowsSelectUIPackage()
{
    return std::make_unique<TConvertRowsSelectUIPackage>();
}

std::unique_ptr<TDataConvertController> NewMiscController()
{
    return std::make_unique<TConvertMiscController>();
}

std::unique_ptr<TPartUIPackage> NewMiscUIPackage()
{
    return std::make_unique<TConvertMiscUIPackage>();
}

std::unique_ptr<TConvertUIPackage> NewConvertUIPackage(const TConvertTypeOptions &kind)
{
    // N-to-N gets the batch bundle; every other kind gets the plain one.
    if (kind.IsNToN())
        return std::make_unique<TBatchConvertUIPackage>(kind);
    return std::make_unique<TConvertUIPackage>(kind);
}

// The dialog is created with the given parent; with no parent, the caller must delete it.
TWizardDlg *NewWizardDialog(const QString &itemType, const QString &dialogType, QWidget *parent)
{
    // Source, SourceSet, Dest and DestSet dialogs need an exact pair of item type and dialog type.
    // The checks run in order and the first match wins.
    if (dialogType == QLatin1String("Source") && itemType == QLatin1String("Table"))
        return new TOpenTableDlg(parent);
    if (dialogType == QLatin1String("Source") && itemType == QLatin1String("Query"))
        return new TOpenQueryDlg(parent);
    if (dialogType == QLatin1String("SourceSet") && itemType == QLatin1String("TableSet"))
        return new TSelectSourceDBSchemaDlg(parent);
    if (dialogType == QLatin1String("Dest") && itemType == QLatin1String("Table"))
        return new TSetTableDlg(parent);
    if (dialogType == QLatin1String("DestSet") && itemType == QLatin1String("TableSet"))
        return new TSelectDestDBSchemaDlg(parent);
    // For Summary, only the Table item type gets the preview summary; every other item type gets
    // the simple one.
    if (dialogType == QLatin1String("Summary"))
        return itemType == QLatin1String("Table") ? static_cast<TWizardDlg *>(new TPreviewSummaryDlg(parent))
                                                  : new TSimpleSummaryDlg(parent);
    // For Convert, set item types get the all-output dialog and other item types the single-output
    // dialog.
    if (dialogType == QLatin1String("Convert"))
        return TConvertTypeOptions::IsSetType(itemType) ? static_cast<TWizardDlg *>(new TOutputAllDlg(parent))
                                                        : new TOutputDlg(parent);
    // For example, item type Query with dialog type Dest raises "Error ItemType/DlgType:
    // Query/Dest".
    throw AppException(QStringLiteral("Error ItemType/DlgType: ") + itemType + QLatin1Char('/') + dialogType);
}

} // namespace WizardObjectFactory
