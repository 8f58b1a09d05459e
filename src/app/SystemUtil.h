#pragma once

#include <QChar>
#include <QString>

// System and version texts.
namespace SystemUtil {

// The decimal separator of the user's locale settings.
QChar LocaleDecimalSeparator();

} // namespace SystemUtil
