/*
 * Opens conversion wizards. The wizard class is picked by the session kind's shape. For a session
 * file, the kind is read from the file's content, falling back on its extension, before the file
 * is loaded or run. Wizard classes are registered once, before the first wizard is made.
 */
#include "wizard/WizardLauncher.h"

#include "app/AppException.h"
#include "session/ConvertSessionObjectFactory.h"
#include "session/ConvertTypeOptions.h"
#include "session/SessionFileReader.h"
#include "wizard/1To1Wizard.h"
#include "wizard/NTo1Wizard.h"
#include "wizard/NToNWizard.h"
#include "wizard/WizardClassInit.h"

#include <QFileInfo>

namespace {

std::unique_ptr<TConvertTypeOptions> KindOfFile(const QString &fileName)
{
    // A missing path or a directory raises before any read.
    if (!QFileInfo(fileName).isFile())
        throw AppException(QStringLiteral("Can not load the session file \"%1\": the file does not exist.").arg(fileName));
    std::unique_ptr<TConvertTypeOptions> kind = SessionFileReader::ReadKindFromFile(fileName);
    if (kind)
        return kind;
    // For example, a.xyz gives ".xyz", which is looked up in the current factory's extension
    // table. A name with no suffix gives ".".
    const QString extension = QLatin1Char('.') + QFileInfo(fileName).suffix();
    const QString convertType = TConvertSessionObjectFactory::Current().ConvertTypeOfExt(extension);
    if (convertType.isEmpty())
        throw AppException(QStringLiteral("Can not load the session file \"%1\": it names no session kind, and no "
                                          "session kind uses the extension \"%2\".")
                               .arg(fileName, extension));
    kind = std::make_unique<TConvertTypeOptions>();
    kind->FromConvertType(convertType);
    return kind;
}

} // namespace

namespace WizardLauncher {

std::unique_ptr<TConvertWizard> NewWizard(const TConvertTypeOptions &kind, QWidget *parent)
{
    // The function-local static runs the registration on the first call only, before any wizard
    // class is looked up by name.
    static const bool registered = [] {
        RegisterWizardClasses();
        return true;
    }();
    Q_UNUSED(registered);
    // Shapes are tried in the order 1-to-1, N-to-1, N-to-N, and the first that matches wins.
    if (kind.Is1To1())
        return std::make_unique<T1To1Wizard>(kind, parent);
    if (kind.IsNTo1())
        return std::make_unique<TNTo1Wizard>(kind, parent);
    if (kind.IsNToN())
        return std::make_unique<TNToNWizard>(kind, parent);
    throw AppException(QStringLiteral("No wizard for the session kind ") + kind.DescribeKind());
}

std::unique_ptr<TConvertWizard> NewWizard(const QString &convertType, QWidget *parent)
{
    TConvertTypeOptions kind;
    kind.FromConvertType(convertType);
    return NewWizard(kind, parent);
}

void RunNewSession(const QString &convertType, QWidget *parent)
{
    // The wizard is a temporary here, so it is destroyed as soon as Run returns.
    NewWizard(convertType, parent)->Run();
}

std::unique_ptr<TConvertWizard> OpenSessionFile(const QString &fileName, QWidget *parent)
{
    std::unique_ptr<TConvertWizard> wizard = NewWizard(*KindOfFile(fileName), parent);
    wizard->LoadSessionFile(fileName);
    return wizard;
}

void RunSessionFile(const QString &fileName, QWidget *parent)
{
    // The wizard lives only until OpenSessionFile returns; the caller keeps nothing.
    NewWizard(*KindOfFile(fileName), parent)->OpenSessionFile(fileName);
}

} // namespace WizardLauncher
