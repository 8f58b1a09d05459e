#pragma once

#include <QString>
#include <memory>

class QWidget;
class TConvertTypeOptions;
class TConvertUIPackage;
class TDataConvertController;
class TDestSetController;
class TExecuteController;
class TFieldMapController;
class TItemMapController;
class TItemMapDestColumnController;
class TItemMapFiledsConfigColumnController;
class TItemMapSourceColumnController;
class TPartUIPackage;
class TPreviewController;
class TSourceController;
class TSourceSetController;
class TSourceUIPackage;
class TWizardDlg;

// The wizard side of the session object factory: controllers, control
// bundles and page dialogs by role name (through the factory's role tables
// and the name-based class registry) and by the shape of the conversion.
namespace WizardObjectFactory {

// The item type followed by "_Origin".
QString OriginType(const QString &itemType);

// By role and item type.
std::unique_ptr<TSourceUIPackage> NewSourceUIPackage(const QString &sourceType);
std::unique_ptr<TSourceController> NewSourceController(const QString &sourceType);
std::unique_ptr<TPartUIPackage> NewSourceSetChoiceUIPackage(const QString &sourceType);
std::unique_ptr<TDataConvertController> NewSourceSetChoiceController(const QString &sourceType);
// The columns of the many-to-many item map; only the type "TableSet".
std::unique_ptr<TItemMapSourceColumnController> NewItemMapSourceColumnController(const QString &sourceType);
std::unique_ptr<TItemMapDestColumnController> NewItemMapDestColumnController(const QString &destType);
std::unique_ptr<TItemMapFiledsConfigColumnController> NewItemMapFieldsConfigColumnController(const QString &destType);

// By the shape of the conversion.
std::unique_ptr<TSourceSetController> NewSourceSetController(const TConvertTypeOptions &kind);
std::unique_ptr<TPartUIPackage> NewSourceAreaUIPackage(const TConvertTypeOptions &kind);
std::unique_ptr<TDestSetController> NewDestSetController(const TConvertTypeOptions &kind);
std::unique_ptr<TPartUIPackage> NewDestAreaUIPackage(const TConvertTypeOptions &kind);
std::unique_ptr<TItemMapController> NewItemMapController(const TConvertTypeOptions &kind);
std::unique_ptr<TPartUIPackage> NewItemMapUIPackage(const TConvertTypeOptions &kind);
std::unique_ptr<TFieldMapController> NewFieldMapController(const TConvertTypeOptions &kind);
std::unique_ptr<TPartUIPackage> NewFieldMapUIPackage(const TConvertTypeOptions &kind);
std::unique_ptr<TPreviewController> NewPreviewController(const TConvertTypeOptions &kind);
std::unique_ptr<TPartUIPackage> NewPreviewUIPackage(const TConvertTypeOptions &kind);
std::unique_ptr<TExecuteController> NewExecuteController(const TConvertTypeOptions &kind);
std::unique_ptr<TPartUIPackage> NewExecuteUIPackage(const TConvertTypeOptions &kind);
std::unique_ptr<TDataConvertController> NewRowsSelectController();
std::unique_ptr<TPartUIPackage> NewRowsSelectUIPackage();
std::unique_ptr<TDataConvertController> NewMiscController();
std::unique_ptr<TPartUIPackage> NewMiscUIPackage();
std::unique_ptr<TConvertUIPackage> NewConvertUIPackage(const TConvertTypeOptions &kind);

// The page of a role ("Source", "SourceSet", "Dest", "DestSet", "Summary",
// "Convert") for an item type; another pair raises
// "Error ItemType/DlgType: <item type>/<role>".
TWizardDlg *NewWizardDialog(const QString &itemType, const QString &dialogType, QWidget *parent);

} // namespace WizardObjectFactory
