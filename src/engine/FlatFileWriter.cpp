#include "engine/FlatFileWriter.h"

#include "app/AppException.h"
#include "app/FileUtil.h"

#include <QFileInfo>

namespace {

QString Quoted(const QString &name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// Moves an existing file aside as name + ".bak", replacing an older ".bak".
void KeepPreviousFile(const QString &fileName)
{
    const QFileInfo info(fileName);
    if (!info.exists() && !info.isSymLink())
        return;
    if (info.isDir())
        throw AppException(QStringLiteral("Cannot create file %1. It is a folder.").arg(Quoted(fileName)));
    const QString backup = fileName + QStringLiteral(".bak");
    const QFileInfo backupInfo(backup);
    if (backupInfo.exists() || backupInfo.isSymLink()) {
        QFile old(backup);
        if (!old.remove())
            throw AppException(QStringLiteral("Cannot delete file %1. %2").arg(Quoted(backup), old.errorString()));
    }
    // Opening would empty the file: without the backup its rows would be lost.
    QFile current(fileName);
    if (!current.rename(backup))
        throw AppException(
            QStringLiteral("Cannot rename file %1 to %2. %3").arg(Quoted(fileName), Quoted(backup), current.errorString()));
}

} // namespace

TFlatFileWriter::TFlatFileWriter() = default;

TFlatFileWriter::~TFlatFileWriter()
{
    try {
        CloseFile();
    } catch (...) {
        // The owner that wanted the outcome called AfterWork.
    }
}

void TFlatFileWriter::OpenFile()
{
    CloseFile();
    if (FileName.isEmpty())
        throw AppException(QStringLiteral("Cannot create file \"\". No file name is given."));
    FileUtil::ForceFolders(QFileInfo(FileName).absolutePath());
    KeepPreviousFile(FileName);
    auto file = std::make_unique<QFile>(FileName);
    // Unbuffered: this class collects the bytes itself and must see the
    // outcome of every write.
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        throw AppException(QStringLiteral("Cannot create file %1. %2").arg(Quoted(FileName), file->errorString()));
    m_file = std::move(file);
    m_encoder = QStringEncoder(TextEncoding(Encoding));
    m_buffer.clear();
    m_buffer.reserve(BufferSize + 4096);
    m_writtenSize = 0;
    m_buffer.append(ByteOrderMark(Encoding));
    try {
        WriteBuffer();
    } catch (...) {
        m_file.reset();
        throw;
    }
}

void TFlatFileWriter::CloseFile()
{
    if (!m_file)
        return;
    // The file is let go whatever happens, so that the writer can open again.
    QString failure;
    try {
        WriteBuffer();
    } catch (const AppException &error) {
        failure = error.message();
    }
    m_file->close();
    if (failure.isEmpty() && m_file->error() != QFileDevice::NoError)
        failure = QStringLiteral("Cannot write file %1. %2").arg(Quoted(FileName), m_file->errorString());
    m_file.reset();
    m_buffer.resize(0);
    if (!failure.isEmpty())
        throw AppException(failure);
}

void TFlatFileWriter::Flush()
{
    WriteBuffer();
}

void TFlatFileWriter::WriteText(const QString &text)
{
    if (!m_file)
        throw AppException(QStringLiteral("Cannot write file %1. The file is not open.").arg(Quoted(FileName)));
    const qsizetype used = m_buffer.size();
    m_buffer.resize(used + m_encoder.requiredSpace(text.size()));
    char *end = m_encoder.appendToBuffer(m_buffer.data() + used, text);
    m_buffer.resize(end - m_buffer.constData());
    if (m_buffer.size() >= BufferSize)
        WriteBuffer();
}

void TFlatFileWriter::WriteBuffer()
{
    if (!m_file || m_buffer.isEmpty())
        return;
    const char *data = m_buffer.constData();
    const qint64 size = m_buffer.size();
    qint64 done = 0;
    // A short write is followed by another, which reports why it stopped.
    while (done < size) {
        const qint64 written = m_file->write(data + done, size - done);
        if (written <= 0)
            FailWrite(m_file->errorString());
        done += written;
    }
    m_writtenSize += size;
    m_buffer.resize(0);
}

void TFlatFileWriter::FailWrite(const QString &reason)
{
    // The file keeps only whole blocks: a partly written one is cut off, so
    // that a later write does not continue in the middle of a line.
    m_buffer.resize(0);
    if (m_file->resize(m_writtenSize))
        m_file->seek(m_writtenSize);
    m_file->unsetError();
    throw AppException(QStringLiteral("Cannot write file %1. %2").arg(Quoted(FileName), reason));
}
