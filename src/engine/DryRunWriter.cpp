/*
 * Checks rows as the target would, writing nothing: each value is bound to a parameter, columns
 * the checker may refuse are tested against their rules, and unless the load is Update or Upsert
 * each primary key and unique index is looked up among keys already seen in this load. BeforeWork
 * derives columns, rules and keys from the target's table info; each row then takes NewRow,
 * SetValue or TakeValue, and WriteOrRefuse. Key lookups wait in a ring of pending entries; value
 * findings and converter-rejected rows join it to keep source order. Flush, SendHeldRows and
 * AfterWork drain it.
 */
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

#include <QStringBuilder>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <type_traits>

namespace {

// Ends each part of a composite key, so the values ("1","2a") and ("12","a") give different keys.
const char KeySeparator = 0x1F;

template <typename T>
void AppendNumber(T number, std::string &key)
{
    // 40 characters hold any 64-bit integer and any double in the 17-digit general form, sign and
    // exponent included.
    char digits[40];
    std::to_chars_result end{};
    if constexpr (std::is_floating_point_v<T>)
        end = std::to_chars(digits, digits + sizeof digits, number, std::chars_format::general, 17);
    else
        end = std::to_chars(digits, digits + sizeof digits, number);
    key.append(digits, end.ptr);
}

// A whole number of a double is written as the integer it is (-0 as 0,
// 1e17 with all its digits), so that it is the same key as that integer.
void AppendDouble(double number, std::string &key)
{
    // Doubles in [-2^63, 2^63) fit std::int64_t, so the cast is defined. E.g. 3.0 gives "3" like
    // the integer 3, while 3.5, 1e19 and NaN keep the double form.
    constexpr double IntegerLimit = 9223372036854775808.0; // 2^63
    if (std::trunc(number) == number && number >= -IntegerLimit && number < IntegerLimit)
        AppendNumber(static_cast<std::int64_t>(number), key);
    else
        AppendNumber(number, key);
}

// The value as the target compares it in a key, appended to key as
// UTF-8: 1, 1.0 and "1" of one column are the same number.
void AppendKeyValue(const TDbValue &value, std::string &key)
{
    switch (value.kind()) {
    case TDbValue::vkInt32:
        AppendNumber(value.asInt32(), key);
        break;
    case TDbValue::vkInt64:
        AppendNumber(value.asInt64(), key);
        break;
    case TDbValue::vkDouble:
        AppendDouble(value.asDouble(), key);
        break;
    case TDbValue::vkBool:
        // A bool is written as the digit 1 or 0, the same key as the integers 1 and 0.
        key += value.asBool() ? '1' : '0';
        break;
    case TDbValue::vkText:
        TLoadKeySet::AppendUtf8(value.asText(), key);
        break;
    case TDbValue::vkTimestamp:
        TLoadKeySet::AppendUtf8(value.asTimestamp().timestampOffsetText(), key);
        break;
    case TDbValue::vkBytes: {
        // Bytes enter the key as lower-case hex, two characters per byte.
        const QByteArray hex = value.asBytes().toHex();
        key.append(hex.constData(), static_cast<std::size_t>(hex.size()));
        break;
    }
    default:
        break;
    }
}

QByteArrayView View(const std::string &key)
{
    return QByteArrayView(key.data(), static_cast<qsizetype>(key.size()));
}

bool ChecksKeys(const QString &loadType)
{
    // Duplicate keys are sought unless the load type, compared case-insensitively, is Update or
    // Upsert; an empty load type is checked too.
    const QString lower = loadType.toLower();
    return lower != QLatin1String("update") && lower != QLatin1String("upsert");
}

} // namespace

TDryRunWriter::TDryRunWriter() = default;

TDryRunWriter::~TDryRunWriter() = default;

void TDryRunWriter::SetTargetInfo(const TTableInfo &info)
{
    // A copy that ReadTargetInfo prefers over the planned table and the dictionary.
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
    // Sources in order: the info given through SetTargetInfo, the planned table of a database
    // structure, then the dictionary. Each answer is a copy.
    if (m_givenInfo)
        return *m_givenInfo;
    auto *dbStruct = dynamic_cast<TDBTableStruct *>(TableStruct());
    if (dbStruct && dbStruct->PlannedTable())
        return *dbStruct->PlannedTable();
    if (!dbStruct || !dbStruct->Dictionary())
        throw AppException(QStringLiteral("TDryRunWriter: the target table has no database to read its columns from."));
    std::unique_ptr<TTableInfo> info = dbStruct->Dictionary()->GetTableInfo(TableStruct()->Schema, TableStruct()->Table);
    if (!info)
        throw AppException(QStringLiteral("TDryRunWriter: cannot read the columns of ") + TableStruct()->Table);
    return *info;
}

void TDryRunWriter::BeforeWork()
{
    // Order matters: the checker must exist before SetupColumns asks it for rules, and both setup
    // steps index by position in m_fields.
    m_fields = GetDestFields();
    if (m_fields.isEmpty())
        throw AppException(QStringLiteral("FieldNames is not init."));
    m_checker = TTargetValueChecker::ForKind(TableStruct()->Kind());
    const TTableInfo info = ReadTargetInfo();
    SetupColumns(info);
    SetupKeys(info);
    // The ring gets its RingSize slots here; later pushes reuse them.
    m_ring.assign(RingSize, TPending());
    m_head = 0;
    m_count = 0;
    m_rejected.clear();
    m_report.Start(TableStruct()->Table);
}

void TDryRunWriter::SetupColumns(const TTableInfo &info)
{
    // The statement is only built for the builder's field types and
    // number rules; it is never run.
    SqlCreator().BuildSql();
    // Every type starts as ftUnknown and is then taken per field from the built statement.
    std::vector<TFieldType> types(static_cast<std::size_t>(m_fields.size()), ftUnknown);
    m_checkedColumns.clear();
    m_checkedRules.clear();
    // The number of primary key columns of the whole table, not only of the loaded fields, is
    // passed to each column's rule.
    const auto primaryKeyColumns = static_cast<int>(
        std::count_if(info.FieldNames.cbegin(), info.FieldNames.cend(), [&info](const QString &name) { return info.IsPrimaryKey(name); }));
    for (int i = 0; i < m_fields.size(); ++i) {
        const QString &field = m_fields.at(i);
        types[static_cast<std::size_t>(i)] = SqlCreator().GetFieldDataType(i);
        // The declared type comes from the table info when it lists the field, else from the
        // structure's DBTypes.
        const QString declared = info.FieldTypes.Contains(field) ? info.FieldTypes.Value(field) : TableStruct()->DBTypes.Value(field);
        TTargetColumnRule rule =
            m_checker->ColumnRule(field, declared, info.IsNotNull(field), info.IsPrimaryKey(field), primaryKeyColumns);
        // Only columns whose rule can refuse something are kept, so FirstRefusal scans just these;
        // m_checkedColumns maps each back to its field index.
        if (m_checker->MayRefuse(rule)) {
            m_checkedColumns.push_back(static_cast<std::size_t>(i));
            m_checkedRules.push_back(std::move(rule));
        }
    }
    auto *dbStruct = dynamic_cast<TDBTableStruct *>(TableStruct());
    TDbConnection *connection = dbStruct ? dbStruct->Connection() : nullptr;
    const QString provider = connection ? connection->providerName().toLower() : QString();
    // UseUnicode counts only when the connection's specific option reads "true" after trimming, in
    // any letter case.
    const bool useUnicode = connection
        && connection->specificOption(QStringLiteral("UseUnicode")).trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    m_binder.Setup(&SqlCreator(), m_fields, types, provider, useUnicode);
    // m_params is sized here and not resized until the next setup, which keeps the value pointers
    // taken below valid.
    m_params = std::vector<TDbParam>(static_cast<std::size_t>(m_fields.size()));
    // A parameter keeps its value in one place, whatever it is set to.
    m_checkedValues.clear();
    for (const std::size_t i : m_checkedColumns)
        m_checkedValues.push_back(&m_params[i].value());
    m_rowTexts.assign(static_cast<std::size_t>(m_fields.size()), QString());
    // One bit per parameter in 64-bit words. E.g. 70 parameters take 2 words, and the last word of
    // the all-set mask is (1 << 6) - 1, so AllValuesSet compares whole words.
    const std::size_t words = (m_params.size() + 63) / 64;
    m_setBits.assign(words, 0);
    m_allSetBits.assign(words, ~std::uint64_t(0));
    if (m_params.size() % 64 != 0)
        m_allSetBits.back() = (std::uint64_t(1) << (m_params.size() % 64)) - 1;
}

void TDryRunWriter::SetupKeys(const TTableInfo &info)
{
    m_keys.clear();
    // A single name not among the loaded fields makes the whole key empty, and empty keys are
    // erased below.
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
    // Examples show the primary key columns, or field 0 when there is no primary key or one of its
    // columns is not loaded.
    m_exampleKey = primary.isEmpty() ? std::vector<int>{0} : indexesOf(primary);
    if (m_exampleKey.empty())
        m_exampleKey = {0};
    // The example key is set even when keys go unchecked. The sets are emptied so that no keys of
    // an earlier run remain.
    if (!ChecksKeys(GetLoadType())) {
        m_seenKeys.clear();
        return;
    }
    if (!primary.isEmpty())
        m_keys.push_back(indexesOf(primary));
    // A unique index's columns come as one comma-separated text, split here and trimmed in
    // indexesOf.
    for (const QString &index : info.IndexColumns.Names()) {
        if (TTableInfo::IsUniqueIndexValue(info.Uniqueness.Value(index)))
            m_keys.push_back(indexesOf(info.IndexColumns.Value(index).split(QLatin1Char(','))));
    }
    std::erase_if(m_keys, [](const std::vector<int> &key) { return key.empty(); });
    DropRepeatedKeys();
    // One set per key, in the order of m_keys.
    m_seenKeys = std::vector<TLoadKeySet>(m_keys.size());
}

void TDryRunWriter::DropRepeatedKeys()
{
    // A primary key often comes again as the unique index that enforces
    // it: one set of the same columns finds every duplicate, first.
    std::vector<std::vector<int>> distinct;
    std::vector<std::vector<int>> sortedColumns;
    for (const std::vector<int> &key : m_keys) {
        // Sorted copies make (a,b) and (b,a) the same key; the first occurrence is kept with its
        // own column order.
        std::vector<int> sorted = key;
        std::sort(sorted.begin(), sorted.end());
        if (std::find(sortedColumns.cbegin(), sortedColumns.cend(), sorted) != sortedColumns.cend())
            continue;
        sortedColumns.push_back(std::move(sorted));
        distinct.push_back(key);
    }
    m_keys = std::move(distinct);
}

void TDryRunWriter::NewRow()
{
    // Every row counts as checked, whether it is refused or not.
    m_report.AddRow();
    // The values of the last row stay until SetValue replaces them; those
    // it does not replace are forgotten when the row is looked at.
    std::fill(m_setBits.begin(), m_setBits.end(), 0);
}

void TDryRunWriter::ForgetValuesNotSet()
{
    // Most rows set every value.
    if (AllValuesSet())
        return;
    for (std::size_t i = 0; i < m_params.size(); ++i) {
        if (IsSet(i))
            continue;
        // Unset parameters and their texts are cleared, so neither the rule checks nor an example
        // see the previous row's value.
        m_params[i].clear();
        m_rowTexts[i].clear();
    }
}

bool TDryRunWriter::AllValuesSet() const
{
    for (std::size_t word = 0; word < m_setBits.size(); ++word) {
        if (m_setBits[word] != m_allSetBits[word])
            return false;
    }
    return true;
}

bool TDryRunWriter::IsSet(std::size_t index) const
{
    // E.g. index 70 is bit 6 of word 1.
    return (m_setBits[index / 64] >> (index % 64)) & 1;
}

// Inlined into both callers: it runs for every value of every row. What a
// refusal takes is out of the way, in RefuseValue.
[[gnu::always_inline]] inline void TDryRunWriter::BindValue(int index, const QString &text)
{
    // The fields' count: the parameters' would take a division.
    if (index < 0 || index >= m_fields.size())
        RefuseIndex(index, text);
    // RefuseIndex never returns, as RefuseValue always throws, so at is a valid field index here.
    const auto at = static_cast<std::size_t>(index);
    // The bit is set before binding, so a refused value counts as set and ForgetValuesNotSet
    // leaves the text that RefuseValue kept for it.
    m_setBits[at / 64] |= std::uint64_t(1) << (at % 64);
    try {
        m_binder.Bind(index, m_params[at], text, nullptr);
    } catch (const std::exception &error) {
        RefuseValue(index, text, error);
    }
}

void TDryRunWriter::SetValue(int index, const QString &text)
{
    BindValue(index, text);
    // Reached only when binding succeeded; a refused value's text is stored by RefuseValue
    // instead.
    m_rowTexts[static_cast<std::size_t>(index)] = text;
}

void TDryRunWriter::TakeValue(int index, QString &&text)
{
    BindValue(index, text);
    // The text is moved only after binding succeeded, so a throwing call leaves the caller's
    // string intact.
    m_rowTexts[static_cast<std::size_t>(index)] = std::move(text);
}

void TDryRunWriter::RefuseIndex(int index, const QString &text)
{
    RefuseValue(index, text, AppException(QStringLiteral("No target field at index %1").arg(index)));
}

void TDryRunWriter::RefuseValue(int index, const QString &text, const std::exception &error)
{
    // The guard is needed because RefuseIndex also arrives here with an index outside the fields.
    if (index >= 0 && index < static_cast<int>(m_params.size())) {
        m_params[static_cast<std::size_t>(index)].clear();
        m_rowTexts[static_cast<std::size_t>(index)] = text;
    }
    ForgetValuesNotSet();
    // QStringList::value answers an empty name for an index out of range.
    const QString field = m_fields.value(index);
    const QString message = QString::fromUtf8(error.what());
    const TDryRunReport::TExample example = ExampleOf(RowPosition(), m_rowTexts, index);
    // Only the error's first line, trimmed, becomes the reason, so findings of one cause count
    // together in the report.
    const QString reason = message.section(QLatin1Char('\n'), 0, 0).trimmed();
    // Behind rows whose keys wait, the finding waits too (the converter
    // hands the row itself to HoldRejectedRow).
    if (m_count == 0) {
        m_report.AddRejection(field, reason, example);
    } else {
        TPending &finding = PushSlot();
        finding.Kind = TPending::Finding;
        finding.Column = field;
        finding.Reason = reason;
        finding.Example = example;
    }
    // Always throws so the caller sees this value's failure; the finding is already recorded
    // above.
    throw AppException::withContext(QStringLiteral("Set value to field ") + field, message);
}

// The refusal is kept in members, not locals: WriteOrRefuse's frame then
// holds no texts to destroy on the common path.
QString TDryRunWriter::RefuseRow(int index)
{
    // Counts the refusal in the report with this row's example, then answers the message
    // WriteOrRefuse returns.
    Reject(m_refusedColumn, index, m_refusal);
    return QStringLiteral("Column ") % m_refusedColumn % QStringLiteral(": ") % m_refusal;
}

void TDryRunWriter::Write()
{
    const QString refusal = WriteOrRefuse();
    // A null text means accepted; any other text becomes the thrown error.
    if (!refusal.isNull())
        throw AppException(refusal);
}

// Refusals are answered, not thrown: at a few per hundred rows the
// unwinding alone would cost more than checking all the rows.
QString TDryRunWriter::WriteOrRefuse()
{
    // Unset values must be cleared before the rule checks read m_checkedValues.
    ForgetValuesNotSet();
    // Value rules come before keys, so a row refused for a value registers none of its keys.
    if (const int refused = FindRefusal(m_refusedColumn, m_refusal); refused >= 0) {
        // The rows before it go first.
        ResolvePending();
        return RefuseRow(refused);
    }
    if (m_keys.empty())
        return QString();
    // Keys that are certainly new (the sets' keys still ascend) need no
    // lookup to wait for; behind no waiting row they are settled at once.
    if (!m_holdRows || (m_count == 0 && AllKeysAscend())) {
        const int refused = RegisterCurrentKeys(m_refusedColumn, m_refusal);
        return refused < 0 ? QString() : RefuseRow(refused);
    }
    // FillKeys also prefetches the set slot of each hashed key.
    FillKeys(m_current);
    // The keys of a row are looked up some rows later, when their memory
    // has had time to arrive: the lookups of one row after another would
    // each wait for it.
    TPending &row = PushSlot();
    row.Kind = TPending::KeyRow;
    row.Position = RowPosition();
    // The slot's texts and keys of an earlier row become the next row's:
    // no copy.
    std::swap(row.Texts, m_rowTexts);
    // A slot never used for a row has no text per field, so the vector is remade at the fields'
    // count.
    if (m_rowTexts.size() != static_cast<std::size_t>(m_fields.size()))
        m_rowTexts.assign(static_cast<std::size_t>(m_fields.size()), QString());
    // TextKey forms read the current parameters, which the next row overwrites, so they become
    // byte keys before the row waits.
    KeepKeys(m_current);
    std::swap(row.Keys, m_current.Keys);
    // Keeps at most PendingRows entries waiting by resolving the oldest.
    while (m_count > PendingRows)
        ResolveFirst();
    return QString();
}

bool TDryRunWriter::AllKeysAscend() const
{
    return std::none_of(m_seenKeys.cbegin(), m_seenKeys.cend(), [](const TLoadKeySet &seen) { return seen.UsesHashes(); });
}

void TDryRunWriter::FillKeys(TPending &row)
{
    row.Keys.resize(m_keys.size());
    for (std::size_t k = 0; k < m_keys.size(); ++k)
        FillKey(k, row.Keys[k]);
}

void TDryRunWriter::FillKey(std::size_t k, TPendingKey &key) const
{
    const std::vector<int> &columns = m_keys[k];
    const TDbValue &first = m_params[static_cast<std::size_t>(columns.front())].value();
    const TDbValue::TKind kind = first.kind();
    // A single non-NULL value can be kept as is; any other key goes through BuildKey.
    const bool oneValue = columns.size() == 1 && !m_checker->IsNullValue(first);
    const bool ascending = !m_seenKeys[k].UsesHashes();
    if (oneValue && (kind == TDbValue::vkInt32 || kind == TDbValue::vkInt64)) {
        key.Form = TPendingKey::IntegerKey;
        key.Integer = kind == TDbValue::vkInt32 ? first.asInt32() : first.asInt64();
    } else if (oneValue && kind == TDbValue::vkText && ascending) {
        key.Form = TPendingKey::TextKey;
    } else {
        // NullKey when any part is NULL; InsertKey then counts it as new without touching the set.
        key.Form = BuildKey(columns, key.Bytes) ? TPendingKey::BytesKey : TPendingKey::NullKey;
    }
    // Keys that keep ascending are never hashed.
    key.Hashed = key.Form != TPendingKey::NullKey && !ascending;
    if (!key.Hashed)
        return;
    // Integers hash by value and other keys by their bytes; the prefetch lets the slot load while
    // later rows are read.
    key.Hash = key.Form == TPendingKey::IntegerKey ? TLoadKeySet::HashOf(key.Integer) : TLoadKeySet::HashOf(View(key.Bytes));
    m_seenKeys[k].Prefetch(key.Hash);
}

void TDryRunWriter::KeepKeys(TPending &row) const
{
    for (std::size_t k = 0; k < row.Keys.size(); ++k) {
        TPendingKey &key = row.Keys[k];
        if (key.Form == TPendingKey::TextKey)
            key.Form = BuildKey(m_keys[k], key.Bytes) ? TPendingKey::BytesKey : TPendingKey::NullKey;
    }
}

bool TDryRunWriter::InsertKey(std::size_t k, const TPendingKey &key)
{
    TLoadKeySet &seen = m_seenKeys[k];
    switch (key.Form) {
    case TPendingKey::IntegerKey:
        // True for a new key or a NullKey, false for a duplicate; a hash computed in FillKey is
        // not computed again.
        return key.Hashed ? seen.InsertInteger(key.Integer, key.Hash) : seen.InsertInteger(key.Integer);
    case TPendingKey::TextKey:
        return seen.InsertText(m_params[static_cast<std::size_t>(m_keys[k].front())].value().asText());
    case TPendingKey::BytesKey:
        return key.Hashed ? seen.Insert(View(key.Bytes), key.Hash) : seen.Insert(View(key.Bytes));
    case TPendingKey::NullKey:
        break;
    }
    return true;
}

void TDryRunWriter::EraseKey(std::size_t k, const TPendingKey &key)
{
    switch (key.Form) {
    case TPendingKey::IntegerKey:
        m_seenKeys[k].EraseInteger(key.Integer);
        break;
    case TPendingKey::TextKey: {
        // Only a row registered at once has such a key: its values are
        // still the writer's.
        std::string bytes;
        if (BuildKey(m_keys[k], bytes))
            m_seenKeys[k].Erase(View(bytes));
        break;
    }
    case TPendingKey::BytesKey:
        m_seenKeys[k].Erase(View(key.Bytes));
        break;
    case TPendingKey::NullKey:
        break;
    }
}

TDryRunWriter::TPending &TDryRunWriter::PushSlot()
{
    // When every slot is taken, the oldest entry is resolved first to free its slot.
    if (m_count == m_ring.size())
        ResolveFirst();
    ++m_count;
    // E.g. head 5 and count 3 after the increment in a ring of 8 give slot (5 + 3 - 1) % 8 = 7.
    return m_ring[(m_head + m_count - 1) % m_ring.size()];
}

int TDryRunWriter::FindRefusal(QString &column, QString &reason)
{
    // FirstRefusal answers a position in the checked list or a negative value; the position is
    // mapped back to its field index.
    const qsizetype refused = m_checker->FirstRefusal(m_checkedRules, m_checkedValues, reason);
    if (refused < 0)
        return -1;
    const auto index = static_cast<int>(m_checkedColumns[static_cast<std::size_t>(refused)]);
    column = m_fields.at(index);
    return index;
}

int TDryRunWriter::RegisterKeys(const TPending &row, QString &column, QString &reason)
{
    for (std::size_t k = 0; k < m_keys.size(); ++k) {
        if (InsertKey(k, row.Keys[k]))
            continue;
        // The keys before this one were new: the refused row keeps none.
        for (std::size_t earlier = 0; earlier < k; ++earlier)
            EraseKey(earlier, row.Keys[earlier]);
        return NameDuplicate(k, column, reason);
    }
    return -1;
}

int TDryRunWriter::RegisterCurrentKeys(QString &column, QString &reason)
{
    for (std::size_t k = 0; k < m_keys.size(); ++k) {
        if (InsertCurrentKey(k))
            continue;
        for (std::size_t earlier = 0; earlier < k; ++earlier) {
            TPendingKey key;
            // Earlier keys are rebuilt from the still-current parameters so that they can be
            // erased.
            FillKey(earlier, key);
            EraseKey(earlier, key);
        }
        return NameDuplicate(k, column, reason);
    }
    return -1;
}

bool TDryRunWriter::InsertCurrentKey(std::size_t k)
{
    const std::vector<int> &columns = m_keys[k];
    TLoadKeySet &seen = m_seenKeys[k];
    // A single integer or text value is inserted directly; other kinds and composite keys go
    // through the byte form in the reused m_keyBytes buffer.
    if (columns.size() == 1) {
        const TDbValue &value = m_params[static_cast<std::size_t>(columns.front())].value();
        // A NULL key never collides.
        if (m_checker->IsNullValue(value))
            return true;
        switch (value.kind()) {
        case TDbValue::vkInt32:
            return seen.InsertInteger(value.asInt32());
        case TDbValue::vkInt64:
            return seen.InsertInteger(value.asInt64());
        case TDbValue::vkText:
            return seen.InsertText(value.asText());
        default:
            break;
        }
    }
    // A NULL part makes BuildKey fail, which counts as a new key.
    return !BuildKey(columns, m_keyBytes) || seen.Insert(View(m_keyBytes));
}

int TDryRunWriter::NameDuplicate(std::size_t k, QString &column, QString &reason) const
{
    QStringList names;
    for (int index : m_keys[k])
        names << m_fields.at(index);
    // E.g. key columns id and region give the column text "id,region"; the first column's index
    // picks the example value.
    column = names.join(QLatin1Char(','));
    reason = QStringLiteral("duplicate key within the load (SQLSTATE 23505)");
    return m_keys[k].front();
}

void TDryRunWriter::ResolveFirst()
{
    TPending &row = m_ring[m_head];
    // The head moves on before the entry is handled; the reference stays valid because nothing is
    // pushed meanwhile.
    m_head = (m_head + 1) % m_ring.size();
    --m_count;
    switch (row.Kind) {
    case TPending::KeyRow: {
        QString column;
        QString reason;
        const int index = RegisterKeys(row, column, reason);
        // An accepted key row needs nothing more; its texts stay in the slot until a later swap
        // reuses them.
        if (index < 0)
            return;
        // The example is only built while the column still takes one.
        m_report.AddRejection(column, reason, [&] { return ExampleOf(row.Position, row.Texts, index); });
        TRejectedRow rejected;
        rejected.Position = row.Position;
        rejected.Values = QStringList(row.Texts.cbegin(), row.Texts.cend());
        rejected.Message = QStringLiteral("Column ") + column + QStringLiteral(": ") + reason;
        rejected.StatementFailed = true;
        m_rejected.append(rejected);
        return;
    }
    case TPending::Finding:
        m_report.AddRejection(row.Column, row.Reason, row.Example);
        return;
    case TPending::HeldRow:
        m_rejected.append(row.Rejected);
        return;
    }
}

void TDryRunWriter::ResolvePending()
{
    while (m_count > 0)
        ResolveFirst();
}

bool TDryRunWriter::HoldRejectedRow(const TRejectedRow &row)
{
    // With nothing waiting, the caller reports the row at once, which already keeps source order.
    if (m_count == 0)
        return false;
    TPending &held = PushSlot();
    held.Kind = TPending::HeldRow;
    held.Rejected = row;
    return true;
}

TRejectedRows TDryRunWriter::TakeRejectedRows()
{
    TRejectedRows rows;
    rows.swap(m_rejected);
    return rows;
}

void TDryRunWriter::AllowHeldRows(bool allow)
{
    // Pending entries are settled before holding stops, so no row's outcome is left waiting.
    if (!allow)
        ResolvePending();
    m_holdRows = allow;
}

void TDryRunWriter::SendHeldRows()
{
    ResolvePending();
}

void TDryRunWriter::Flush()
{
    ResolvePending();
}

bool TDryRunWriter::BuildKey(const std::vector<int> &columns, std::string &key) const
{
    // E.g. the values 12 and "ab" give "12", the separator, "ab", the separator.
    key.clear();
    for (int index : columns) {
        const TDbValue &value = m_params[static_cast<std::size_t>(index)].value();
        // A key with a NULL part never collides.
        if (m_checker->IsNullValue(value))
            return false;
        AppendKeyValue(value, key);
        key += KeySeparator;
    }
    return true;
}

TDryRunReport::TExample TDryRunWriter::ExampleOf(const QString &position, const std::vector<QString> &texts, int index) const
{
    const auto textAt = [&texts](int column) {
        // Columns outside the texts give an empty text.
        return column >= 0 && static_cast<std::size_t>(column) < texts.size() ? texts[static_cast<std::size_t>(column)] : QString();
    };
    QStringList parts;
    for (int column : m_exampleKey)
        parts << m_fields.value(column) + QLatin1Char('=') + textAt(column);
    // E.g. the key "id=7, code=X", with the value cut to its first 100 characters.
    return {position, parts.join(QStringLiteral(", ")), textAt(index).left(100)};
}

void TDryRunWriter::Reject(const QString &column, int index, const QString &reason)
{
    // Built from the current row's texts, and only while the column still takes an example.
    m_report.AddRejection(column, reason, [&] { return ExampleOf(RowPosition(), m_rowTexts, index); });
}

void TDryRunWriter::AfterWork()
{
    // Every pending entry is settled first, so the logged counts cover all rows.
    ResolvePending();
    // The report goes to the debug log as lines joined with CR LF.
    TLog::GetLogger()->Debug(m_report.Lines().join(QStringLiteral("\r\n")));
}
