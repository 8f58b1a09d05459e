#include "app/SystemUtil.h"

#include <QLocale>

namespace SystemUtil {

QChar LocaleDecimalSeparator()
{
    const QString point = QLocale::system().decimalPoint();
    return point.isEmpty() ? QChar('.') : point.at(0);
}

} // namespace SystemUtil
