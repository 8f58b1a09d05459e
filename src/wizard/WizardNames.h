#pragma once

#include <QString>

// Names the wizard layer shares: the declared classes of the checked casts.
namespace WizardNames {
inline const QString DeclaredPackage = QStringLiteral("TPartUIPackage");
inline const QString DeclaredModel = QStringLiteral("TDataConvertModel");
} // namespace WizardNames
