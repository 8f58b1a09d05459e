/*
 * Checks and writes the batch file described by the options: Validate reports the first empty
 * name, and WriteBatchFile encodes the platform text and replaces BatchFile as a whole.
 */
#include "cli/BatchOptions.h"

#include "app/AppException.h"
#include "app/AtomicFile.h"
#include "cli/BatchFileText.h"

#include <QCoreApplication>
#include <QStringEncoder>

bool TBatchOptions::Validate()
{
    if (SessionFile.isEmpty())
        ErrorMessage = QStringLiteral("Please enter sessoin file name.");
    else if (LogFile.isEmpty())
        ErrorMessage = QStringLiteral("Please enter log file name.");
    else if (BatchFile.isEmpty())
        ErrorMessage = QStringLiteral("Please enter batch file name.");
    else
        return true;
    return false;
}

QString TBatchOptions::GetExeName() const
{
    // A name set through SetExeName wins. Without a Qt application instance, the set name is
    // answered even when it is empty.
    if (!m_exeName.isEmpty() || !QCoreApplication::instance())
        return m_exeName;
    return QCoreApplication::applicationFilePath();
}

void TBatchOptions::WriteBatchFile() const
{
    QStringEncoder encoder(QStringConverter::System);
    const QByteArray bytes = encoder.encode(BatchFileText::FileContent(GetExeName(), ParamName, SessionFile, LogFile));
#ifdef Q_OS_WIN
    const std::optional<QFileDevice::Permissions> permissions;
#else
    const std::optional<QFileDevice::Permissions> permissions =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
        | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
#endif
    // AtomicFile::Replace answers an empty string on success and the failure reason otherwise;
    // that reason is appended to the raised message.
    const QString failure = AtomicFile::Replace(BatchFile, bytes, permissions);
    if (!failure.isEmpty())
        throw AppException(QStringLiteral("Cannot create file \"%1\". %2").arg(BatchFile, failure));
}
