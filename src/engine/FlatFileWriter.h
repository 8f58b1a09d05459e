#pragma once

#include "engine/FileWriter.h"

#include <QByteArray>
#include <QFile>
#include <QStringEncoder>
#include <memory>

// A file writer that writes text to one file: opening creates the folders,
// keeps the previous file as ".bak" and writes the byte-order mark; texts are
// encoded once each and collected in a buffer that goes to the file in large
// blocks. Every failure (folder, rename, create, write, close) raises.
class TFlatFileWriter : public TFileWriter
{
public:
    TFlatFileWriter();
    ~TFlatFileWriter() override;

    // Closes the file; pending bytes that cannot be written raise.
    void AfterWork() override { CloseFile(); }
    // Hands every byte written so far to the file; raises when it fails.
    void Flush() override;

    bool IsOpen() const { return m_file != nullptr; }
    // Bytes of the file known to be written (the mark included).
    qint64 WrittenSize() const { return m_writtenSize; }

    // The size from which the collected bytes go to the file.
    static constexpr qsizetype BufferSize = 64 * 1024;

protected:
    void OpenFile();
    void CloseFile();
    // Encodes the text and appends it; no line end is added.
    void WriteText(const QString &text);

private:
    void WriteBuffer();
    [[noreturn]] void FailWrite(const QString &reason);

    std::unique_ptr<QFile> m_file;
    QStringEncoder m_encoder;
    QByteArray m_buffer;
    qint64 m_writtenSize = 0;
};
