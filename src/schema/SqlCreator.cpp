/*
 * SetTableStruct fixes the target and makes its kind's helper, and Struct() refuses every later
 * step until both exist. BuildSql runs Prepare, which sorts fields into date, number and blob
 * sets. Prepare also fills three field-indexed lists in FieldNames order: parameter names, value
 * expressions and number-format slots. BuildSql then picks the statement by load type. For script
 * output RenderValue is called once per field on such a statement, swapping one parameter, or its
 * whole date expression, for a literal. Number formats are detected from each field's first value
 * and kept until the next Prepare.
 */
#include "schema/SqlCreator.h"

#include "app/AppException.h"
#include "app/Log.h"
#include "app/Logger.h"
#include "db/DBHelper.h"
#include "formats/NumberFormatParser.h"
#include "schema/SqlLiteralReplacer.h"
#include "schema/TableCreator.h"
#include "schema/TableStruct.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

const QString CrLf = QStringLiteral("\r\n");
// 28 characters of "p_" plus the cleaned name, then "_0", give at most 30, the limit
// MakeUniqueName is told to keep.
constexpr int MaxParamBaseLength = 28;
constexpr int MaxParamNameLength = 30;
// Room at the end of a long name for "_" and a counter of up to three digits: 26 kept characters
// plus 4 make 30.
constexpr int ParamCounterRoom = 4;

// ftBoolean is not here; RenderValue tests for it before the number case.
bool IsNumberFieldType(TFieldType type)
{
    switch (type) {
    case ftSmallint: case ftInteger: case ftWord: case ftFloat: case ftCurrency: case ftBCD: case ftAutoInc:
    case ftLargeint: case ftShortint:
        return true;
    default:
        return false;
    }
}

bool IsDateFieldType(TFieldType type)
{
    switch (type) {
    case ftDate: case ftTime: case ftDateTime: case ftTimeStamp: case ftTimeStampOffset:
        return true;
    default:
        return false;
    }
}

bool IsBlobFieldType(TFieldType type)
{
    switch (type) {
    case ftVarBytes: case ftBlob: case ftGraphic: case ftOraBlob: case ftMemo: case ftFmtMemo: case ftOraClob:
    case ftWideMemo:
        return true;
    default:
        return false;
    }
}

// ftTimeStampOffset and ftTimeStamp keep their own targets; every other type, ftDate and ftTime
// included, converts as DateTime.
TDateTargetType DateTargetOf(TFieldType type)
{
    if (type == ftTimeStampOffset)
        return TDateTargetType::TimeStampOffset;
    if (type == ftTimeStamp)
        return TDateTargetType::TimeStamp;
    return TDateTargetType::DateTime;
}

bool IsMissingNumberText(const QString &lowerValue)
{
    // Compared with the trimmed, lower-case value, so "NULL " and "N/A" both count, and "" covers
    // a blank cell.
    static const QStringList missing = {"null", "n/a", "na", "nan", "-", "--", ""};
    return missing.contains(lowerValue);
}

// A plain SQL number: what a script may hold without quotes.
bool IsSqlNumberLiteral(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    return pattern.match(text).hasMatch();
}

QString TextInParentheses(const QString &text)
{
    // Called only when a "(" is present. "(12.5)" gives "12.5", and an unclosed "(12.5" gives
    // "12.5" as well.
    const qsizetype open = text.indexOf(QLatin1Char('('));
    const qsizetype close = text.indexOf(QLatin1Char(')'), open + 1);
    return close < 0 ? text.mid(open + 1) : text.mid(open + 1, close - open - 1);
}

bool IsSameWord(const QString &text, QLatin1StringView word, Qt::CaseSensitivity sensitivity)
{
    if (sensitivity == Qt::CaseInsensitive)
        return text.compare(word, sensitivity) == 0;
    // Inline, a text that differs early costs a few steps.
    return std::equal(text.cbegin(), text.cend(), word.cbegin(), [](QChar c, char w) { return c.unicode() == uchar(w); });
}

// Only words of the text's length are compared: most texts match none by length.
template <std::size_t Count>
bool IsOneOfItsLength(const QString &text, const QLatin1StringView (&words)[Count], Qt::CaseSensitivity sensitivity)
{
    return std::any_of(std::begin(words), std::end(words), [&](QLatin1StringView word) {
        return text.size() == word.size() && IsSameWord(text, word, sensitivity);
    });
}

} // namespace

TSqlCreator::TSqlCreator() : m_numberParser(std::make_unique<TNumberFormatParser>())
{
}

TSqlCreator::~TSqlCreator() = default;

void TSqlCreator::SetTableStruct(TTableStruct *tableStruct)
{
    // A new helper is made on each call, so a structure of another kind also brings its own
    // quoting and conversions.
    m_tableStruct = tableStruct;
    m_helper = TDBHelper::CreateForKind(tableStruct->Kind());
}

TTableStruct &TSqlCreator::Struct() const
{
    // Also refuses when CreateForKind gave no helper, since every SQL step below goes through it.
    if (!m_tableStruct || !m_helper)
        throw AppException(QStringLiteral("TSqlCreator: no target structure."));
    return *m_tableStruct;
}

void TSqlCreator::SetNumberFields(const QHash<QString, TFieldType> &fieldTypes)
{
    // Example: {A: ftInteger, B: ftString, C: ftFloat} keeps A and C. These names stand in for the
    // structure's NumberColumns only when it has no DataTypes (see ClassifyFields).
    m_extraNumberFields.Clear();
    for (auto it = fieldTypes.constBegin(); it != fieldTypes.constEnd(); ++it) {
        if (IsNumberFieldType(it.value()))
            m_extraNumberFields.Append(it.key());
    }
}

void TSqlCreator::ReadSourceSampleForToFile(const TSampleRows &rows)
{
    Struct().ReadSourceSampleForToFile(rows);
    // Prepare's ClassifyFields rebuilds this set, so it holds only until the next Prepare.
    m_dateFields.Assign(Struct().DateFormats.Names());
}

QString TSqlCreator::BaseParamName(const QString &fieldName)
{
    // Example: "Unit Price/USD" becomes "Unit_Price/USD" and is cut at "/" to "Unit_Price", giving
    // "p_Unit_Price_0". A base longer than 26 characters is cut so the whole name stays at 30.
    QString base = fieldName;
    base.replace(QLatin1Char(' '), QLatin1Char('_'));
    static const QString replaced = QStringLiteral(".-:\"\\?|`~!@#$%^&*()[]<>'");
    for (QChar &c : base) {
        if (replaced.contains(c))
            c = QLatin1Char('_');
    }
    // Line breaks are dropped outright instead of becoming "_".
    base.remove(QLatin1Char('\n'));
    base.remove(QLatin1Char('\r'));
    if (base.contains(QLatin1Char('/')))
        base = base.left(base.indexOf(QLatin1Char('/')));
    // Whatever else would end the parameter name early ("+", "=", "{", ...)
    // goes too, so that the name binds as one parameter.
    for (QChar &c : base) {
        if (!c.isLetterOrNumber() && c != QLatin1Char('_'))
            c = QLatin1Char('_');
    }
    return (QStringLiteral("p_") + base).left(MaxParamBaseLength) + QStringLiteral("_0");
}

void TSqlCreator::BuildParamNames()
{
    m_paramNames.Clear();
    for (const QString &field : Struct().FieldNames) {
        QString name = BaseParamName(field);
        // m_paramNames ignores case, so a field "Name" gives "p_Name_0" and a later "NAME" clashes
        // and becomes "p_NAME_0_1" through MakeUniqueName.
        while (m_paramNames.Contains(name))
            name = TTableCreator::MakeUniqueName(name, MaxParamNameLength, ParamCounterRoom);
        m_paramNames.Append(name);
    }
}

void TSqlCreator::ClassifyFields()
{
    const TTableStruct &table = Struct();
    m_dateFields.Clear();
    m_numberFields.Clear();
    m_blobFields.Clear();
    // Without declared data types the sets come from the sample. Date fields are those with a
    // detected date format. Number fields are the script's source numeric fields if
    // SetNumberFields gave any, else the structure's NumberColumns. No field is a blob.
    if (table.DataTypes.isEmpty()) {
        m_dateFields.Assign(table.DateFormats.Names());
        m_numberFields.Assign(m_extraNumberFields.IsEmpty() ? table.NumberColumns.Items() : m_extraNumberFields.Items());
        return;
    }
    for (const QString &field : table.FieldNames) {
        const TFieldType type = table.DataType(field);
        // The first matching family wins, and types of no family, such as text or boolean, join no
        // set.
        if (IsDateFieldType(type))
            m_dateFields.Append(field);
        else if (IsNumberFieldType(type))
            m_numberFields.Append(field);
        else if (IsBlobFieldType(type))
            m_blobFields.Append(field);
    }
}

QString TSqlCreator::PlainParamExpr(const QString &param, const QString &dbType) const
{
    // Without a declared database type the bare ":param" is used; otherwise the helper builds the
    // expression from the parameter and that type.
    return dbType.isEmpty() ? QLatin1Char(':') + param : m_helper->GetParamExpr(param, dbType);
}

QString TSqlCreator::DateParamExpr(const QString &field, const QString &param) const
{
    const TTableStruct &table = Struct();
    const QString dbType = table.DBTypes.Value(field);
    // A kind with no text-to-date function receives dates as plain parameters.
    if (!m_helper->HasStringToDateFunction())
        return PlainParamExpr(param, dbType);
    // Without DataTypes every date field converts as DateTime.
    const TFieldType type = table.DataTypes.isEmpty() ? ftDateTime : table.DataType(field);
    const QString expression = table.DateParser()->BuildDateExpression(table.DateFormats.Value(field), DateTargetOf(type));
    // An empty expression or the auto-detect marker leaves no format to convert with.
    if (expression.trimmed().isEmpty() || expression.toLower() == TTableStruct::AutoDetect())
        return PlainParamExpr(param, dbType);
    const QString placeholder = QStringLiteral("ParamName");
    // An expression holding the placeholder is already a full call, and its first "ParamName"
    // becomes ":param". Otherwise the expression is a format, wrapped with the helper's function F
    // for the type, e.g. F(:p_D_0,'yyyy-mm-dd').
    if (expression.contains(placeholder)) {
        QString result = expression;
        return result.replace(result.indexOf(placeholder), placeholder.size(), QLatin1Char(':') + param);
    }
    return m_helper->GetStringToDateFunction(type) + QStringLiteral("(:") + param + QStringLiteral(",'") + expression
        + QStringLiteral("')");
}

QString TSqlCreator::ParamExpr(const QString &field, const QString &param) const
{
    const QString dbType = Struct().DBTypes.Value(field);
    // The blob test comes before the date test; with a known database type the helper builds the
    // blob parameter itself.
    if (IsBlobField(field))
        return dbType.isEmpty() ? QLatin1Char(':') + param : m_helper->GetBlobParamExpr(param, dbType);
    if (IsDateField(field))
        return DateParamExpr(field, param);
    return PlainParamExpr(param, dbType);
}

void TSqlCreator::BuildParamExprs()
{
    m_paramExprs.clear();
    // Entry i pairs with FieldNames[i] and m_paramNames[i], which BuildParamNames filled in the
    // same order.
    const TNameList &fields = Struct().FieldNames;
    for (int i = 0; i < fields.Count(); ++i)
        m_paramExprs.append(ParamExpr(fields.At(i), m_paramNames.At(i)));
}

void TSqlCreator::Prepare()
{
    // The order matters: expressions need the parameter names and the date and blob sets. Number
    // formats are reset to undetected, so each build detects them afresh.
    Struct().DateParser()->ClearCaches();
    BuildParamNames();
    ClassifyFields();
    m_numberFormats.assign(Struct().FieldNames.Count(), nfUndefined);
    BuildParamExprs();
}

QString TSqlCreator::QuotedFieldList() const
{
    return m_helper->JoinQuoted(Struct().FieldNames.Items());
}

QString TSqlCreator::BuildInsertSql() const
{
    const TTableStruct &table = Struct();
    // Example, leaving aside the helper's quoting: "insert into S.T (A,B) " then CRLF then "
    // values (:p_A_0,F(:p_B_0,'fmt')) ".
    return QStringLiteral("insert into ") + m_helper->QualifiedName(table.Schema, table.Table) + QStringLiteral(" (")
        + QuotedFieldList() + QStringLiteral(") ") + CrLf + QStringLiteral("  values (")
        + m_paramExprs.join(QLatin1Char(',')) + QStringLiteral(") ");
}

QString TSqlCreator::BuildUpdateSql() const
{
    const TTableStruct &table = Struct();
    const QString target = m_helper->QualifiedName(table.Schema, table.Table);
    QStringList assignments;
    QString where;
    for (int i = 0; i < table.FieldNames.Count(); ++i) {
        const QString &field = table.FieldNames.At(i);
        const QString assignment = m_helper->QuoteName(field) + QLatin1Char('=') + m_paramExprs.at(i);
        // The key field is found ignoring case. Its assignment forms the where clause and stays
        // out of the set list. Example with fields ID and Name and key "id": "update T set
        // Name=:p_Name_0", CRLF, "where ID=:p_ID_0 ".
        if (field.compare(table.UpdateKey, Qt::CaseInsensitive) == 0)
            where = QStringLiteral("where ") + assignment + QLatin1Char(' ');
        else
            assignments.append(assignment);
    }
    // Without a key the statement would overwrite every row of the table
    // with each source row.
    if (where.isEmpty())
        throw AppException(QStringLiteral("TSqlCreator.BuildSql, the update key \"") + table.UpdateKey
                           + QStringLiteral("\" is not a field of ") + target + QStringLiteral("."));
    return QStringLiteral("update ") + target + QStringLiteral(" set ") + assignments.join(QLatin1Char(',')) + CrLf + where;
}

QString TSqlCreator::BuildSql()
{
    Prepare();
    const TTableStruct &table = Struct();
    // The load type ignores case, and any other value, empty included, gives an insert.
    const QString loadType = table.LoadType.toLower();
    if (loadType == QLatin1String("update"))
        return BuildUpdateSql();
    // The merge statement is built wholly by the kind's helper from the same expressions and field
    // names.
    if (loadType == QLatin1String("upsert"))
        return m_helper->BuildMergeStatement(table.Schema, table.Table, m_paramExprs, table.FieldNames.Items(), table.UpdateKey);
    return BuildInsertSql();
}

QString TSqlCreator::BuildDeleteSql() const
{
    // No where clause: every row of the table goes.
    return QStringLiteral("delete from ") + m_helper->QualifiedName(Struct().Schema, Struct().Table);
}

TFieldType TSqlCreator::GetFieldDataType(int index) const
{
    // index is a position in FieldNames.
    return Struct().DataType(Struct().FieldNames.At(index));
}

bool TSqlCreator::HasDBType(const QString &type) const
{
    // An exact, case-sensitive match against each declared database type text.
    const TNameValueList &types = Struct().DBTypes;
    for (int i = 0; i < types.Count(); ++i) {
        if (types.ValueAt(i) == type)
            return true;
    }
    return false;
}

bool TSqlCreator::IsNullIf(const QString &field, const QString &value) const
{
    const TNameValueList &nullIfs = Struct().NullIfs;
    // The field must have a null-if text, and the value then matches it ignoring case.
    return nullIfs.Contains(field) && nullIfs.Value(field).compare(value, Qt::CaseInsensitive) == 0;
}

bool TSqlCreator::IsNullDateText(const QString &value)
{
    // Empty, "null" or "N/A" in any case, or one of these placeholder dates written exactly,
    // counts as no date; "1900-01-01 0:00" does not.
    static constexpr QLatin1StringView NullDates[] = {
        QLatin1StringView("1899-12-30"), QLatin1StringView("1899-12-30 00:00:00"), QLatin1StringView("1900-01-01"),
        QLatin1StringView("1900-01-01 00:00:00"), QLatin1StringView("0000-00-00 00:00:00.0"),
        QLatin1StringView("00-00-0000"), QLatin1StringView("0/0/0 0:0:0.0")};
    static constexpr QLatin1StringView NoValueWords[] = {QLatin1StringView("null"), QLatin1StringView("N/A")};
    return value.isEmpty() || IsOneOfItsLength(value, NoValueWords, Qt::CaseInsensitive)
        || IsOneOfItsLength(value, NullDates, Qt::CaseSensitive);
}

QString TSqlCreator::DateValueText(const QString &field, const QString &value) const
{
    return Struct().DateParser()->ParseValue(value, Struct().DateFormats.Value(field));
}

bool TSqlCreator::KeepsRealStandardDates(const QString &field) const
{
    TDateFormatParser *parser = Struct().DateParser();
    // False when the structure has no date parser.
    return parser && parser->KeepsRealStandardForm(Struct().DateFormats.Value(field));
}

bool TSqlCreator::IsRealStandardDate(const QString &value) const
{
    return Struct().DateParser()->IsRealStandardForm(value);
}

QString TSqlCreator::NormalizeNumberValue(int index, const QString &value, const QString &mode)
{
    // Prepare must have sized m_numberFormats first, or at() throws std::out_of_range. The format
    // detected from the first value is stored through the reference and used for every later value
    // of the field.
    TNumberFormat &format = m_numberFormats.at(index);
    if (format == nfUndefined) {
        format = m_numberParser->DetectNumberFormat(value);
        TLog::GetLogger()->Debug(QStringLiteral("In TSqlCreator.ParseNumber, ") + Struct().FieldNames.At(index)
                                 + QStringLiteral(" => ") + NumberFormatName(format));
    }
    return m_numberParser->NormalizeNumber(value, format, mode);
}

QString TSqlCreator::PrepareText(const QString &field, const QString &value) const
{
    QString text = value;
    // "'&" loses its quote and line breaks become spaces, keeping the literal on one line; number
    // fields are left unescaped for the number parser.
    text.replace(QLatin1String("'&"), QLatin1String("&"));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return IsNumberField(field) ? text : m_helper->EscapeString(text);
}

QString TSqlCreator::DateLiteral(int index, const QString &value, QString &target) const
{
    const QString field = Struct().FieldNames.At(index);
    const QString lower = value.trimmed().toLower();
    // The value is trimmed and lowercased first, so " NULL " counts. A null date replaces the
    // whole parameter expression: F(:p_D_0,'fmt') becomes null, not F(null,'fmt').
    if (IsNullDateText(lower)) {
        target = m_paramExprs.at(index);
        return QStringLiteral("null");
    }
    // Other text is parsed by the field's date format and quoted, replacing only ":param" inside
    // the conversion. The helper's current-time expression instead replaces the whole expression,
    // lowercased.
    if (lower != m_helper->GetCurrentTimeExpr())
        return QLatin1Char('\'') + DateValueText(field, value) + QLatin1Char('\'');
    target = m_paramExprs.at(index);
    return lower;
}

QString TSqlCreator::BooleanLiteral(int index, const QString &value)
{
    // Only an empty text gives null here.
    if (value.isEmpty())
        return QStringLiteral("null");
    const QString number = NormalizeNumberValue(index, value, QStringLiteral("SQL"));
    bool isInteger = false;
    const qlonglong integer = number.trimmed().toLongLong(&isInteger);
    // Kinds with boolean literals accept true or false in any case, or an integer where non-zero
    // is True: "2" gives True and "0" gives False. Other kinds need an integer and get it back as
    // digits.
    if (m_helper->HasBooleanLiterals()) {
        if (number.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("True");
        if (number.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("False");
        if (isInteger)
            return integer != 0 ? QStringLiteral("True") : QStringLiteral("False");
        throw AppException(QStringLiteral("'") + number + QStringLiteral("' is not a valid boolean value"));
    }
    if (!isInteger)
        throw AppException(QStringLiteral("'") + number + QStringLiteral("' is not a valid integer value"));
    return QString::number(integer);
}

QString TSqlCreator::NumberLiteral(int index, const QString &value)
{
    QString text = value;
    const QString lower = value.trimmed().toLower();
    // A value in parentheses is reduced to its inside, taken from the lowercased text, while the
    // missing-value test below looks at the whole trimmed, lowercased value.
    if (lower.contains(QLatin1Char('(')))
        text = TextInParentheses(lower);
    if (IsMissingNumberText(lower))
        return QStringLiteral("null");
    // The plain form with "." whatever the locale: a locale comma would split
    // the value in two, and a round trip through a double would cut digits.
    const QString number = NormalizeNumberValue(index, text, QStringLiteral("DB")).trimmed();
    // Whatever the normalizer answers must still be a plain SQL number, or the row fails.
    if (!IsSqlNumberLiteral(number))
        throw AppException(QStringLiteral("'") + number + QStringLiteral("' is not a valid floating point value"));
    return number;
}

QString TSqlCreator::RenderValue(const QString &statement, int index, const QString &value)
{
    const QString field = Struct().FieldNames.At(index);
    // target starts as the bare parameter, and DateLiteral may widen it to the whole expression.
    QString target = QLatin1Char(':') + m_paramNames.At(index);
    // A null-if match becomes the text "null", which then goes through the same type branches as
    // any value.
    QString text = IsNullIf(field, value) ? QStringLiteral("null") : value;
    text = PrepareText(field, text);
    const QString lower = text.trimmed().toLower();
    QString literal;
    // The date set comes first, then the boolean type, then the number set. Everything else
    // becomes a quoted text (already escaped by PrepareText) unless it reads null in any case.
    if (IsDateField(field))
        literal = DateLiteral(index, text, target);
    else if (GetFieldDataType(index) == ftBoolean)
        literal = BooleanLiteral(index, text);
    else if (IsNumberField(field))
        literal = NumberLiteral(index, text);
    else
        literal = lower == QLatin1String("null") ? QStringLiteral("null") : QLatin1Char('\'') + text + QLatin1Char('\'');
    // Every occurrence of target in the statement is replaced, not only the first.
    return SqlLiteralReplacer::ReplaceOutsideLiterals(statement, target, literal);
}
