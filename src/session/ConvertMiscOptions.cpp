/*
 * Holds the error limit and log file of a conversion session. It writes and reads them as session
 * keys, checks the error limit's range when loading, and compares and describes them alongside the
 * base model.
 */
#include "session/ConvertMiscOptions.h"

#include "app/AppException.h"
#include "app/MyIniFile.h"
#include "session/SessionKeys.h"

#include <limits>

void TConvertMiscOptions::SaveToFile(TMyIniFile &file, const QString &section)
{
    file.WriteString(section, QStringLiteral("ErrorsToAllow"), QString::number(ErrorsToAllow));
    file.WriteString(section, QStringLiteral("LogFile"), LogFile);
}

void TConvertMiscOptions::LoadFromFile(TMyIniFile &file, const QString &section)
{
    // The limit defaults to 50 when the key is missing. It is read as a 64-bit value so that
    // out-of-range values can be refused before the cast. For example, -1 or 3000000000 raises an
    // error instead of wrapping around.
    const qint64 errors = SessionKeys::ReadInteger(file, section, QStringLiteral("ErrorsToAllow"), 50);
    if (errors < 0 || errors > std::numeric_limits<int>::max())
        throw AppException(QStringLiteral("The value of the key \"ErrorsToAllow\" is out of range: %1").arg(errors));
    ErrorsToAllow = static_cast<int>(errors);
    LogFile = file.ReadString(section, QStringLiteral("LogFile"), QString());
}

bool TConvertMiscOptions::Equals(const TDataConvertModel &other) const
{
    const auto *misc = dynamic_cast<const TConvertMiscOptions *>(&other);
    // The other model must be of this class, and both fields must match.
    return misc && misc->ErrorsToAllow == ErrorsToAllow && misc->LogFile == LogFile;
}

QString TConvertMiscOptions::Describe() const
{
    // The base description comes first, then the two fields. For example, a limit of 50 and a log
    // file x.log add ", ErrorsToAllow: 50, LogFile: x.log".
    return TDataConvertModel::Describe() + QStringLiteral(", ErrorsToAllow: %1, LogFile: %2").arg(ErrorsToAllow).arg(LogFile);
}
