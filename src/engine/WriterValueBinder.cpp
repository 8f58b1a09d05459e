#include "engine/WriterValueBinder.h"

#include "app/AppException.h"
#include "db/access/DbLargeValue.h"
#include "db/access/DbParam.h"
#include "formats/NumberFormatParser.h"
#include "schema/SqlCreator.h"
#include "schema/TableStruct.h"

#include <QLocale>
#include <algorithm>
#include <optional>

namespace {

const QString SqlServer = QStringLiteral("sql server");
constexpr int MaxSqlServerText = 4000;
// A double holds every decimal number of this many significant digits exactly.
constexpr int ExactDoubleDigits = 15;

bool IsNullText(const QString &text)
{
    return (text.size() == 4 && text == QLatin1String("null")) || (text.size() == 6 && text == QLatin1String("(null)"));
}

bool IsIntegerRuleType(TFieldType type)
{
    return type == ftSmallint || type == ftInteger || type == ftWord || type == ftAutoInc;
}

bool IsOtherNumberRuleType(TFieldType type)
{
    return type == ftFloat || type == ftCurrency || type == ftBCD || type == ftLargeint;
}

bool IsDateRuleType(TFieldType type)
{
    return type == ftDate || type == ftTime || type == ftDateTime || type == ftTimeStamp || type == ftTimeStampOffset;
}

bool IsLargeObjectRuleType(TFieldType type)
{
    return type == ftVarBytes || type == ftBytes || type == ftBlob || type == ftGraphic || type == ftOraBlob
        || IsTextLargeObjectFieldType(type);
}

bool IsOneOf(const QString &text, std::initializer_list<const char *> words)
{
    for (const char *word : words) {
        const QLatin1String latin(word);
        // Case folding keeps the length of these ASCII words: only texts of
        // their length can match, and most values are longer.
        if (text.size() == latin.size() && text.compare(latin, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString TextInParentheses(const QString &text)
{
    const qsizetype open = text.indexOf(QLatin1Char('('));
    const qsizetype close = text.indexOf(QLatin1Char(')'), open + 1);
    return close < 0 ? text.mid(open + 1) : text.mid(open + 1, close - open - 1);
}

bool ParseDouble(const QString &text, double &value)
{
    bool ok = false;
    value = text.toDouble(&ok);
    if (!ok)
        value = QLocale().toDouble(text, &ok);
    return ok;
}

// The value of a whole number; digits alone (the common case) are read here,
// anything else as QString::toLongLong reads it.
std::optional<qint64> WholeNumber(const QString &number)
{
    constexpr qsizetype MaxSafeDigits = 18;
    const qsizetype start = number.startsWith(QLatin1Char('-')) ? 1 : 0;
    const qsizetype digits = number.size() - start;
    qint64 value = 0;
    bool plain = digits > 0 && digits <= MaxSafeDigits;
    for (qsizetype i = start; plain && i < number.size(); ++i) {
        const char16_t c = number.at(i).unicode();
        plain = c >= u'0' && c <= u'9';
        value = value * 10 + (c - u'0');
    }
    if (plain)
        return start == 1 ? -value : value;
    // toLongLong never takes a point: decimals need not be tried.
    if (number.contains(QLatin1Char('.')))
        return std::nullopt;
    bool ok = false;
    const qint64 whole = number.toLongLong(&ok);
    return ok ? std::optional<qint64>(whole) : std::nullopt;
}

int SignificantDigits(const QString &number)
{
    int digits = 0;
    bool leading = true;
    for (const QChar c : number) {
        if (c == QLatin1Char('e') || c == QLatin1Char('E'))
            break;
        if (!c.isDigit())
            continue;
        if (leading && c == QLatin1Char('0'))
            continue;
        leading = false;
        ++digits;
    }
    return digits;
}

// Binary columns travel as the reader renders them: upper-case hex. Raw
// bytes of a text would store the hex digits themselves.
QByteArray HexBytes(const QString &text)
{
    const QString trimmed = text.trimmed();
    const QByteArray hex = trimmed.toLatin1();
    const bool valid = trimmed.size() % 2 == 0
        && std::all_of(trimmed.cbegin(), trimmed.cend(), [](QChar c) { return c.isDigit() || (c.toLower() >= 'a' && c.toLower() <= 'f'); });
    if (!valid)
        throw AppException(QStringLiteral("'") + text.left(40) + QStringLiteral("' is not a hexadecimal binary value"));
    return QByteArray::fromHex(hex);
}

// Blobs come from the reader one character per byte; any other text keeps
// all of its characters as UTF-8.
QByteArray BlobBytes(const QString &text)
{
    const bool oneBytePerChar = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() <= 0xFF; });
    return oneBytePerChar ? text.toLatin1() : text.toUtf8();
}

} // namespace

void TWriterValueBinder::Setup(TSqlCreator *creator, const QStringList &fields, const std::vector<TFieldType> &types,
                               const QString &providerName, bool useUnicode)
{
    m_creator = creator;
    m_fields = fields;
    m_types = types;
    m_providerName = providerName;
    m_useUnicode = useUnicode;
    m_dateMemo.assign(types.size(), TDateMemo());
    m_keepsStandardDates.assign(types.size(), false);
    for (std::size_t i = 0; i < types.size(); ++i)
        m_keepsStandardDates[i] = IsDateRuleType(types[i]) && creator->KeepsRealStandardDates(fields.value(qsizetype(i)));
}

void TWriterValueBinder::Bind(int index, TDbParam &param, const QString &text, QString *dateLog)
{
    const TFieldType type = m_types.at(static_cast<std::size_t>(index));
    const QString &field = m_fields.at(index);
    if (text.isNull() || IsNullText(text) || m_creator->IsNullIf(field, text))
        param.setNull(type);
    else if (IsLargeObjectRuleType(type))
        BindLargeObject(param, type, text);
    else if (IsIntegerRuleType(type))
        BindInteger(index, param, type, text);
    else if (type == ftBoolean)
        BindBoolean(param, text);
    else if (IsOtherNumberRuleType(type))
        BindOtherNumber(index, param, type, text);
    else if (IsDateRuleType(type))
        BindDate(index, param, type, text, dateLog);
    else
        BindText(param, text);
}

bool TWriterValueBinder::BindStream(int index, TDbParam &param, const TDbLargeValue &value)
{
    const TFieldType type = m_types.at(static_cast<std::size_t>(index));
    if (MayBeNullIf(m_fields.at(index), value.textLength()))
        return false;
    // The text of a blob is one character per byte, which Bind stores as
    // those bytes (see BlobBytes); a text large object takes the text as
    // UTF-16 either way.
    if (value.kind() == TDbLargeValue::lvText && IsTextLargeObjectFieldType(type)) {
        param.loadFromStream(value.openReader(), ftWideMemo);
        return true;
    }
    if (value.kind() == TDbLargeValue::lvBytes && (type == ftBlob || type == ftGraphic || type == ftOraBlob)) {
        param.loadFromStream(value.openReader(), type);
        return true;
    }
    return false;
}

bool TWriterValueBinder::MayBeNullIf(const QString &field, qint64 length) const
{
    const TTableStruct *table = m_creator->TableStruct();
    return table && table->NullIfs.Contains(field) && table->NullIfs.Value(field).size() == length;
}

void TWriterValueBinder::BindLargeObject(TDbParam &param, TFieldType type, const QString &text)
{
    if (IsTextLargeObjectFieldType(type)) {
        if (text.isEmpty() && m_providerName != SqlServer) {
            param.setText(QString(""));
            return;
        }
        const bool wide = m_useUnicode && type == ftOraClob && m_providerName != QLatin1String("mysql");
        param.setValue(TDbValue::text(text, wide ? ftWideMemo : type));
        return;
    }
    if (type == ftVarBytes || type == ftBytes) {
        param.setBytes(HexBytes(text), type);
        return;
    }
    param.setBytes(BlobBytes(text), type);
}

QString TWriterValueBinder::NumberText(int index, const QString &text)
{
    QString number = text;
    if (number.contains(QLatin1Char('(')))
        number = TextInParentheses(number);
    return m_creator->NormalizeNumberValue(index, number, QStringLiteral("DB")).trimmed();
}

void TWriterValueBinder::BindInteger(int index, TDbParam &param, TFieldType type, const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || IsOneOf(trimmed, {"-", "--", "N/A"})) {
        param.setNull(type);
        return;
    }
    const QString number = NumberText(index, trimmed);
    if (number.size() > 9) {
        param.setText(number);
        return;
    }
    bool ok = false;
    const int value = number.toInt(&ok);
    if (!ok)
        throw AppException(QStringLiteral("'") + number + QStringLiteral("' is not a valid integer value"));
    param.setInt32(value);
}

void TWriterValueBinder::BindOtherNumber(int index, TDbParam &param, TFieldType type, const QString &text)
{
    // A plain decimal in a field whose numbers are plain has nothing to
    // trim, to mean "no value" or to normalise: nearly every number.
    if (m_creator->NumberFormatOf(index) == nfNormal && TNumberFormatParser::IsPlainDecimal(text)) {
        BindNumber(param, type, text);
        return;
    }
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || IsOneOf(trimmed, {"-", "--", "N/A", "NA"})) {
        param.setNull(type);
        return;
    }
    BindNumber(param, type, NumberText(index, trimmed));
}

void TWriterValueBinder::BindNumber(TDbParam &param, TFieldType type, const QString &number)
{
    // Whole numbers and long decimals keep every digit: a double would
    // round them.
    if (type == ftLargeint) {
        if (const std::optional<qint64> integer = WholeNumber(number)) {
            param.setInt64(*integer);
            return;
        }
    }
    // Plain decimals, nearly all numbers, are read without the general
    // (locale-aware) conversion; both round the same way.
    const std::optional<double> plain = TNumberFormatParser::PlainDecimalValue(number);
    double value = plain.value_or(0);
    if (!plain && !ParseDouble(number, value))
        throw AppException(QStringLiteral("'") + number + QStringLiteral("' is not a valid floating point value"));
    if (type != ftFloat && SignificantDigits(number) > ExactDoubleDigits)
        param.setText(number);
    else
        param.setDouble(value);
}

void TWriterValueBinder::BindBoolean(TDbParam &param, const QString &text)
{
    if (text.isEmpty() || IsOneOf(text, {"N/A"})) {
        param.setNull(ftBoolean);
        return;
    }
    double number = 0;
    if (ParseDouble(text.trimmed(), number))
        param.setBool(number != 0);
    else
        param.setBool(text.trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0);
}

void TWriterValueBinder::BindDate(int index, TDbParam &param, TFieldType type, const QString &text, QString *dateLog)
{
    const QString &field = m_fields.at(index);
    if (dateLog)
        *dateLog += field + QStringLiteral("=>\"") + text + QStringLiteral("\"    ");
    if (TSqlCreator::IsNullDateText(text)) {
        param.setNull(type);
        return;
    }
    // Dates nearly always come in the standard form: checking it costs less
    // than parsing or remembering the text.
    if (m_keepsStandardDates[static_cast<std::size_t>(index)] && m_creator->IsRealStandardDate(text)) {
        param.setText(text);
        return;
    }
    // A column's dates repeat (days, months): each distinct text is parsed
    // once. Parsing depends on the text and the column's format only. A
    // column that filled the memo with texts that mostly came once (time
    // stamps) parses each text from then on.
    TDateMemo &memo = m_dateMemo[static_cast<std::size_t>(index)];
    if (!memo.Off) {
        const auto known = memo.Values.constFind(text);
        if (known != memo.Values.cend()) {
            ++memo.Hits;
            param.setText(*known);
            return;
        }
    }
    const QString value = m_creator->DateValueText(field, text);
    if (!memo.Off) {
        if (memo.Values.size() >= MaxRememberedDates) {
            memo.Off = memo.Hits < memo.Values.size();
            memo.Values.clear();
            memo.Hits = 0;
        }
        if (!memo.Off)
            memo.Values.insert(text, value);
    }
    param.setText(value);
}

void TWriterValueBinder::BindText(TDbParam &param, const QString &text)
{
    const QString value = m_providerName == SqlServer && text.size() > MaxSqlServerText ? text.left(MaxSqlServerText) : text;
    if (m_useUnicode)
        param.setWideText(value);
    else
        param.setText(value);
}

