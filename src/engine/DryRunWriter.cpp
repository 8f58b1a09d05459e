#include "engine/DryRunWriter.h"

#include "app/AppException.h"
#include "app/Log.h"
#include "app/Logger.h"
#include "db/DBDictionary.h"
#include "db/access/DbConnection.h"
#include "db/access/DbParam.h"
#include "engine/TargetValueChecker.h"
#include "schema/DBTableStruct.h"
#include "schema/SqlCreator.h"

namespace {

const QChar KeySeparator(0x1F);
// Room for this many keys from the start: no rehashing on small loads.
constexpr std::size_t ExpectedKeys = 1 << 16;

// The value as the target compares it in a key: 1, 1.0 and "1" of one
// column are the same number.
QString KeyValueText(const TDbValue &value)
{
    switch (value.kind()) {
    case TDbValue::vkInt32:
        return QString::number(value.asInt32());
    case TDbValue::vkInt64:
        return QString::number(value.asInt64());
    case TDbValue::vkDouble:
        return QString::number(value.asDouble(), 'g', 17);
    case TDbValue::vkBool:
        return value.asBool() ? QStringLiteral("1") : QStringLiteral("0");
    case TDbValue::vkText:
        return value.asText();
    case TDbValue::vkBytes:
        return QString::fromLatin1(value.asBytes().toHex());
    default:
        return QString();
    }
}

bool ChecksKeys(const QString &loadType)
{
    const QString lower = loadType.toLower();
    return lower != QLatin1String("update") && lower != QLatin1String("upsert");
}

} // namespace

TDryRunWriter::TDryRunWriter() = default;

TDryRunWriter::~TDryRunWriter() = default;

void TDryRunWriter::SetTargetInfo(const TTableInfo &info)
{
    m_givenInfo = std::make_unique<TTableInfo>(info);
}

QString TDryRunWriter::GetTargetDescription() const
{
    if (!TableStruct())
        return QStringLiteral("To Table: ");
    return QStringLiteral("To Table: ") + SqlCreator().Helper()->QualifiedName(TableStruct()->Schema, TableStruct()->Table);
}

TTableInfo TDryRunWriter::ReadTargetInfo() const
{
    if (m_givenInfo)
        return *m_givenInfo;
    auto *dbStruct = dynamic_cast<TDBTableStruct *>(TableStruct());
    if (!dbStruct || !dbStruct->Dictionary())
        throw AppException(QStringLiteral("TDryRunWriter: the target table has no database to read its columns from."));
    std::unique_ptr<TTableInfo> info = dbStruct->Dictionary()->GetTableInfo(TableStruct()->Schema, TableStruct()->Table);
    if (!info)
        throw AppException(QStringLiteral("TDryRunWriter: cannot read the columns of ") + TableStruct()->Table);
    return *info;
}

void TDryRunWriter::BeforeWork()
{
    m_fields = GetDestFields();
    if (m_fields.isEmpty())
        throw AppException(QStringLiteral("FieldNames is not init."));
    m_checker = TTargetValueChecker::ForKind(TableStruct()->Kind());
    const TTableInfo info = ReadTargetInfo();
    SetupColumns(info);
    SetupKeys(info);
    m_report.Start(TableStruct()->Table);
}

void TDryRunWriter::SetupColumns(const TTableInfo &info)
{
    // The statement is only built for the builder's field types and
    // number rules; it is never run.
    SqlCreator().BuildSql();
    std::vector<TFieldType> types(static_cast<std::size_t>(m_fields.size()), ftUnknown);
    m_rules.clear();
    for (int i = 0; i < m_fields.size(); ++i) {
        const QString &field = m_fields.at(i);
        types[static_cast<std::size_t>(i)] = SqlCreator().GetFieldDataType(i);
        const QString declared = info.FieldTypes.Contains(field) ? info.FieldTypes.Value(field) : TableStruct()->DBTypes.Value(field);
        m_rules.push_back(TTargetColumnRule::Parse(field, declared, info.IsNotNull(field) || info.IsPrimaryKey(field)));
    }
    auto *dbStruct = dynamic_cast<TDBTableStruct *>(TableStruct());
    TDbConnection *connection = dbStruct ? dbStruct->Connection() : nullptr;
    const QString provider = connection ? connection->providerName().toLower() : QString();
    const bool useUnicode = connection
        && connection->specificOption(QStringLiteral("UseUnicode")).trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    m_binder.Setup(&SqlCreator(), m_fields, types, provider, useUnicode);
    m_params = std::vector<TDbParam>(static_cast<std::size_t>(m_fields.size()));
    m_rowTexts = QStringList(m_fields.size(), QString());
}

void TDryRunWriter::SetupKeys(const TTableInfo &info)
{
    m_keys.clear();
    const auto indexesOf = [this](const QStringList &names) {
        std::vector<int> indexes;
        for (const QString &name : names) {
            const int index = static_cast<int>(m_fields.indexOf(name.trimmed()));
            if (index < 0)
                return std::vector<int>();
            indexes.push_back(index);
        }
        return indexes;
    };
    QStringList primary;
    for (const QString &field : info.FieldNames) {
        if (info.IsPrimaryKey(field))
            primary << field;
    }
    m_exampleKey = primary.isEmpty() ? std::vector<int>{0} : indexesOf(primary);
    if (m_exampleKey.empty())
        m_exampleKey = {0};
    if (!ChecksKeys(GetLoadType())) {
        m_seenKeys.clear();
        return;
    }
    if (!primary.isEmpty())
        m_keys.push_back(indexesOf(primary));
    for (const QString &index : info.IndexColumns.Names()) {
        if (TTableInfo::IsUniqueIndexValue(info.Uniqueness.Value(index)))
            m_keys.push_back(indexesOf(info.IndexColumns.Value(index).split(QLatin1Char(','))));
    }
    std::erase_if(m_keys, [](const std::vector<int> &key) { return key.empty(); });
    m_seenKeys.assign(m_keys.size(), {});
    for (auto &seen : m_seenKeys)
        seen.reserve(ExpectedKeys);
}

void TDryRunWriter::NewRow()
{
    m_report.AddRow();
    for (TDbParam &param : m_params)
        param.clear();
    for (QString &text : m_rowTexts)
        text.clear();
}

void TDryRunWriter::SetValue(int index, const QString &text)
{
    const QString field = m_fields.value(index);
    try {
        if (index < 0 || index >= static_cast<int>(m_params.size()))
            throw AppException(QStringLiteral("No target field at index %1").arg(index));
        m_rowTexts[index] = text;
        m_binder.Bind(index, m_params[static_cast<std::size_t>(index)], text, nullptr);
    } catch (const std::exception &error) {
        const QString message = QString::fromUtf8(error.what());
        Reject(field, index, message.section(QLatin1Char('\n'), 0, 0).trimmed());
        throw AppException::withContext(QStringLiteral("Set value to field ") + field, message);
    }
}

void TDryRunWriter::Write()
{
    QString column;
    QString reason;
    if (FindRefusal(column, reason)) {
        Reject(column, static_cast<int>(m_fields.indexOf(column)), reason);
        throw AppException(QStringLiteral("Column ") + column + QStringLiteral(": ") + reason);
    }
    if (FindDuplicateKey(column, reason)) {
        Reject(column, static_cast<int>(m_fields.indexOf(column.section(QLatin1Char(','), 0, 0))), reason);
        throw AppException(QStringLiteral("Column ") + column + QStringLiteral(": ") + reason);
    }
}

bool TDryRunWriter::FindRefusal(QString &column, QString &reason)
{
    for (std::size_t i = 0; i < m_params.size(); ++i) {
        reason = m_checker->Check(m_rules[i], m_params[i].value());
        if (!reason.isEmpty()) {
            column = m_fields.at(static_cast<qsizetype>(i));
            return true;
        }
    }
    return false;
}

bool TDryRunWriter::FindDuplicateKey(QString &column, QString &reason)
{
    for (std::size_t k = 0; k < m_keys.size(); ++k) {
        QString text = KeyText(m_keys[k]);
        if (text.isNull())
            continue;
        if (m_seenKeys[k].insert(std::move(text)).second)
            continue;
        // The keys before this one were new: the refused row keeps none.
        for (std::size_t earlier = 0; earlier < k; ++earlier) {
            const QString earlierText = KeyText(m_keys[earlier]);
            if (!earlierText.isNull())
                m_seenKeys[earlier].erase(earlierText);
        }
        QStringList names;
        for (int index : m_keys[k])
            names << m_fields.at(index);
        column = names.join(QLatin1Char(','));
        reason = QStringLiteral("duplicate key within the load (SQLSTATE 23505)");
        return true;
    }
    return false;
}

QString TDryRunWriter::KeyText(const std::vector<int> &columns) const
{
    QString text(QLatin1String(""));
    for (int index : columns) {
        const TDbValue &value = m_params[static_cast<std::size_t>(index)].value();
        // A key with a NULL part never collides.
        if (m_checker->IsNullValue(value))
            return QString();
        text += KeyValueText(value) + KeySeparator;
    }
    return text;
}

QString TDryRunWriter::DescribeKey() const
{
    QStringList parts;
    for (int index : m_exampleKey)
        parts << m_fields.value(index) + QLatin1Char('=') + m_rowTexts.value(index);
    return parts.join(QStringLiteral(", "));
}

void TDryRunWriter::Reject(const QString &column, int index, const QString &reason)
{
    m_report.AddRejection(column, reason, {RowPosition(), DescribeKey(), m_rowTexts.value(index).left(100)});
}

void TDryRunWriter::AfterWork()
{
    TLog::GetLogger()->Debug(m_report.Lines().join(QStringLiteral("\r\n")));
}
