/*
 * Test helpers for the file writers: a scoped temporary home that points HOME and XDG_CONFIG_HOME
 * into a temporary folder, an in-memory TDataReader serving fixed rows that can be made to throw
 * on one column, and helpers that read or write a whole file. A test should check
 * ScopedHome::IsValid before relying on the documents folder lying inside the temporary folder.
 */
#pragma once

#include "app/AppException.h"
#include "app/FileUtil.h"
#include "app/ScopedEnvVar.h"
#include "engine/DataReader.h"
#include "support/QStringPrinter.h"
#include "support/ErrorOf.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <ostream>

// Byte arrays in failure messages: the text with its bytes in hex.
inline void PrintTo(const QByteArray &bytes, std::ostream *out)
{
    *out << '"' << QString::fromUtf8(bytes).toStdString() << "\" [" << bytes.toHex(' ').toStdString() << ']';
}

namespace filewriters {

// A temporary home, configuration and documents folder for the life of the
// object, so that nothing lands in the real documents folder.
class ScopedHome
{
public:
    // m_dir is declared before both ScopedEnvVar members, so the temporary folder exists before
    // its path is used here; destruction runs in reverse, restoring the variables before the
    // folder is removed.
    ScopedHome()
        : m_home("HOME", m_dir.path().toUtf8()), m_config("XDG_CONFIG_HOME", (m_dir.path() + "/config").toUtf8())
    {
    }
    QString Path() const { return m_dir.path(); }
    // True only if the folder was created and the documents folder, as FileUtil resolves it now,
    // lies strictly inside it, showing that the redirection took effect.
    bool IsValid() const { return m_dir.isValid() && FileUtil::DocumentsFolder().startsWith(m_dir.path() + '/'); }

private:
    QTemporaryDir m_dir;
    ScopedEnvVar m_home;
    ScopedEnvVar m_config;
};

// Rows held in memory; the rejected-row file name follows the database
// readers' rule unless one is given.
class TMemoryRowsReader : public TDataReader
{
public:
    TMemoryRowsReader(QStringList fieldNames, QList<QStringList> rows, QString tableName = "Orders")
        : m_fieldNames(std::move(fieldNames)), m_rows(std::move(rows)), m_tableName(std::move(tableName))
    {
    }

    void SetHeaderRow(bool headerRow) { HeaderRow = headerRow; }
    void SetBadFileName(const QString &fileName) { m_badFileName = fileName; }
    // The value of this column raises instead.
    void SetFailingColumn(int column) { m_failingColumn = column; }

    // GotoIndex takes a 1-based index: GotoIndex(1) sets m_index to 0, the first row, the same
    // position Open starts at.
    void Open() override { m_index = 0; }
    void Close() override {}
    void GotoIndex(qint64 index) override { m_index = index - 1; }
    bool HasNext() override { return m_index < m_rows.size(); }
    void Next() override { ++m_index; }
    QString GetFieldName(int index) const override { return m_fieldNames.at(index); }
    QString GetValue(int index) override
    {
        // The default of -1 matches no column index, so nothing throws until SetFailingColumn is
        // called.
        if (index == m_failingColumn)
            throw AppException("value cannot be read");
        return m_rows.at(m_index).at(index);
    }
    qint64 GetRecordCount() const override { return m_rows.size(); }
    int GetFieldCount() const override { return static_cast<int>(m_fieldNames.size()); }
    QString GetSourceDescription() const override { return "From Table: " + m_tableName; }
    QString GetBadFileName() const override
    {
        // isNull rather than isEmpty: after SetBadFileName("") the empty name is returned, not the
        // derived one.
        if (!m_badFileName.isNull())
            return m_badFileName;
        // With the default table name this ends in "/orders_bad.csv" under the documents folder.
        return FileUtil::DocumentsFolder() + "/Lumenbridge/" + m_tableName.toLower() + "_bad.csv";
    }

private:
    QStringList m_fieldNames;
    QList<QStringList> m_rows;
    QString m_tableName;
    QString m_badFileName;
    qint64 m_index = 0;
    int m_failingColumn = -1;
};

// A file that cannot be opened yields marker bytes rather than an empty array, so it never
// compares equal to expected empty content.
inline QByteArray ReadBytes(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return file.readAll();
}

inline void WriteBytes(const QString &fileName, const QByteArray &bytes)
{
    // Parent folders are created first; if the file still cannot be opened, nothing is written and
    // no error is reported.
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    QFile file(fileName);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

inline const QByteArray Utf8Bom("\xEF\xBB\xBF", 3);

} // namespace filewriters
