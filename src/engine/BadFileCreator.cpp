#include "engine/BadFileCreator.h"

#include "app/AppException.h"
#include "app/FileUtil.h"
#include "app/Log.h"
#include "app/Logger.h"
#include "engine/DataReader.h"
#include "engine/LargeValueText.h"
#include "engine/TxtWriter.h"

#include <QFile>
#include <QFileInfo>

namespace {

const QString FolderName = QStringLiteral("Lumenbridge");

bool IsSeparator(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('\\');
}

// The part after documents folder + separator + "Lumenbridge" + separator
// comes from a table name, so all of it is one file name; any other name
// keeps its folder and only its last part is made safe.
QString SafeBadFileName(const QString &fileName)
{
    const QString documents = FileUtil::DocumentsFolder();
    const qsizetype folderEnd = documents.size() + 1 + FolderName.size();
    if (!documents.isEmpty() && fileName.size() > folderEnd + 1 && fileName.startsWith(documents)
        && IsSeparator(fileName.at(documents.size()))
        && QStringView(fileName).mid(documents.size() + 1, FolderName.size()) == FolderName
        && IsSeparator(fileName.at(folderEnd))) {
        return TBadFileCreator::DefaultFolder() + QLatin1Char('/')
            + FileUtil::SafeFileName(fileName.mid(folderEnd + 1));
    }
    const qsizetype lastSeparator = fileName.lastIndexOf(QLatin1Char('/'));
    return fileName.left(lastSeparator + 1) + FileUtil::SafeFileName(fileName.mid(lastSeparator + 1));
}

} // namespace

TBadFileCreator::TBadFileCreator() : m_writer(std::make_unique<TTxtWriter>())
{
    m_writer->SetEncoding(QStringLiteral("UTF-8 + BOM"));
}

// An open file is closed by the writer; nothing is removed without Finish.
TBadFileCreator::~TBadFileCreator() = default;

QString TBadFileCreator::DefaultFolder()
{
    return FileUtil::DocumentsFolder() + QLatin1Char('/') + FolderName;
}

void TBadFileCreator::Setup(TDataReader *reader)
{
    if (m_isOpen)
        Finish();
    m_reader = reader;
    m_fileName.clear();
    m_columnNames.clear();
    m_keyColumns.clear();
    m_columnCount = 0;
    if (!reader)
        return;
    try {
        m_fileName = SafeBadFileName(reader->GetBadFileName());
        m_columnCount = reader->GetFieldCount();
        QStringList names;
        for (int i = 0; i < m_columnCount; ++i)
            names.append(reader->GetFieldName(i));
        m_writer->SetFieldNames(names);
        m_columnNames = names;
        m_writer->SetSeparator(QStringLiteral(","));
        m_writer->SetQuoteChar(QLatin1Char('"'));
        m_writer->SetWriteHeader(reader->HasHeaderRow());
    } catch (const std::exception &error) {
        TLog::GetLogger()->Error(QStringLiteral("Create bad file error: ") + ExceptionMessage(error));
    }
}

void TBadFileCreator::StartCreate()
{
    m_hasRows = false;
    m_missingRows = 0;
}

void TBadFileCreator::AddRow()
{
    QStringList values;
    TLargeValues largeValues;
    try {
        if (!m_reader)
            throw AppException(QStringLiteral("No source reader is set."));
        TLargeValueText::ReadRow(*m_reader, m_columnCount, values, largeValues);
    } catch (const std::exception &error) {
        CountMissing(QStringLiteral("Write bad file error: ") + ExceptionMessage(error));
        return;
    }
    WriteRow(values, largeValues);
}

void TBadFileCreator::AddValues(const QStringList &values, const TLargeValues &largeValues)
{
    WriteRow(values, largeValues);
}

void TBadFileCreator::WriteRow(const QStringList &values, const TLargeValues &largeValues)
{
    if (!EnsureOpen()) {
        ++m_missingRows;
        return;
    }
    try {
        m_writer->NewRow();
        const qsizetype count = qMax<qsizetype>(values.size(), m_columnCount);
        for (qsizetype i = 0; i < count; ++i) {
            if (const std::shared_ptr<const TDbLargeValue> large = largeValues.value(i))
                m_writer->AppendLargeValue(static_cast<int>(i), *large);
            else
                m_writer->SetValue(static_cast<int>(i), i < values.size() ? values.at(i) : QString());
        }
        m_writer->Write();
        // Row by row to the file: a failure is known at its row, and the
        // rows already copied survive whatever happens to the run.
        m_writer->Flush();
        m_hasRows = true;
        m_reasons.AddRow(values);
    } catch (const std::exception &error) {
        CountMissing(QStringLiteral("Write bad file error: ") + ExceptionMessage(error));
    }
}

bool TBadFileCreator::EnsureOpen()
{
    if (m_isOpen)
        return true;
    m_hasRows = false;
    try {
        OpenWriter(m_fileName);
    } catch (const std::exception &error) {
        TLog::GetLogger()->Error(QStringLiteral("Create bad file error: ") + ExceptionMessage(error));
        const QString fallback = DefaultFolder() + QLatin1Char('/') + QFileInfo(m_fileName).fileName();
        if (m_fileName.isEmpty() || fallback == m_fileName)
            return false;
        try {
            FileUtil::ForceFolders(DefaultFolder());
            OpenWriter(fallback);
        } catch (const std::exception &fallbackError) {
            TLog::GetLogger()->Error(QStringLiteral("Create bad file error: ") + ExceptionMessage(fallbackError));
            return false;
        }
    }
    m_fileName = m_writer->GetFileName();
    m_isOpen = true;
    if (m_writeReasons)
        m_reasons.Open(m_fileName, m_columnNames, m_keyColumns.isEmpty() ? QList<int>{0} : m_keyColumns);
    return true;
}

void TBadFileCreator::OpenWriter(const QString &fileName)
{
    m_writer->SetFileName(fileName);
    m_writer->BeforeWork();
    try {
        // The mark and the header reach the file before the first row.
        m_writer->Flush();
    } catch (...) {
        try {
            m_writer->AfterWork();
        } catch (...) {
        }
        throw;
    }
}

void TBadFileCreator::CountMissing(const QString &message)
{
    ++m_missingRows;
    TLog::GetLogger()->Error(message);
}

void TBadFileCreator::Finish()
{
    if (m_isOpen) {
        m_isOpen = false;
        try {
            m_writer->AfterWork();
        } catch (const std::exception &error) {
            // Rows go to the file one by one, so none is waiting here; what
            // the system loses on its own close cannot be told apart.
            TLog::GetLogger()->Error(QStringLiteral("Close bad file error: ") + ExceptionMessage(error));
        }
    }
    m_reasons.Close(!m_hasRows);
    if (!m_hasRows && !m_fileName.isEmpty() && QFileInfo(m_fileName).isFile())
        QFile::remove(m_fileName);
    // The reasons of an earlier run's rows go with their file.
    if (!m_hasRows && m_writeReasons && !m_fileName.isEmpty())
        QFile::remove(TRejectReasonsFile::FileNameFor(m_fileName));
}
