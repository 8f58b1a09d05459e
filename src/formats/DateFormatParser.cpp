/*
 * Normalises single date texts for a target database and detects the formats of values and sample
 * columns. Recognition goes to the detector, local month and AM/PM names to the translator, and
 * spreadsheet serial numbers to the converter. A catalogue of patterns, target names, reverse map,
 * special formats and choices is built on the first accessor call, because it needs the virtual
 * TranslateFormat. ParseValue resolves the chosen format through a one-entry cache, derives that
 * format's traits once, then runs the special or Excel step and the kind's AdjustValue over
 * m_currentValue.
 */
#include "formats/DateFormatParser.h"

#include "app/PatternUtil.h"
#include "app/StringUtil.h"
#include "formats/DateFormatDetector.h"
#include "formats/DateFormatNames.h"
#include "formats/DateLocaleTranslator.h"
#include "formats/ExcelDateConverter.h"

namespace {

bool IsAsciiDigit(QChar c)
{
    // Only ASCII 0-9 count, so digits of other scripts never make a "T" a date-time separator.
    return c.unicode() >= '0' && c.unicode() <= '9';
}

// A zone written at the end of the value: "+05:00", "-0800", "+5".
const QRegularExpression &TrailingTimeZone()
{
    // The end anchor means a match can only finish at the value's last character.
    return PatternUtil::compiled(DatePatternBlocks::TimeZoneExpression() + QLatin1Char('$'));
}

QString CutBeforeFirst(const QString &text, QLatin1String marker)
{
    // Callers use this only after endsWith found the marker, and it cuts at the marker's first
    // occurrence, e.g. "10:20:30 GMT" becomes "10:20:30 " with its blank kept.
    return text.left(text.indexOf(marker));
}

} // namespace

TDateFormatParser::TDateFormatParser()
    : m_detector(std::make_unique<TDateFormatDetector>()),
      m_translator(std::make_unique<TDateLocaleTranslator>()),
      m_excelConverter(std::make_unique<TExcelDateConverter>())
{
}

TDateFormatParser::~TDateFormatParser() = default;

// ---- catalogue ---------------------------------------------------------

void TDateFormatParser::EnsureCatalogue() const
{
    if (m_catalogueReady)
        return;
    // The flag is set before filling. A re-entrant call from an overridden TranslateFormat or
    // InitSpecialFormats therefore returns at once instead of recursing, though it sees a partly
    // built catalogue.
    m_catalogueReady = true;
    // If two rows share a format name, the later pattern wins, because insert overwrites.
    for (const TDateFormatEntry &entry : m_detector->Entries())
        m_formatPatterns.insert(entry.FormatName, entry.Pattern);
    FillTargetFormats();
    InitSpecialFormats();
    // Built last, from the finished target list: "Auto Detect" first, then each target name once,
    // in catalogue order.
    m_formatChoices = QStringList{DateFormatNames::AutoDetect()} + m_targetFormats;
}

// Two detector formats with the same translation share one entry: it keeps
// the position of the first and names the later format.
void TDateFormatParser::FillTargetFormats() const
{
    for (const TDateFormatEntry &entry : m_detector->Entries()) {
        const QString target = TranslateFormat(entry.FormatName);
        // Only the first row with a given translation appends to the ordered list, but the map is
        // overwritten each time. With rows A then B both translating to M, M keeps A's position
        // and maps back to B.
        if (!m_targetToDetector.contains(target))
            m_targetFormats.append(target);
        m_targetToDetector.insert(target, entry.FormatName);
    }
}

void TDateFormatParser::InitSpecialFormats() const
{
}

void TDateFormatParser::AddSpecialFormat(const QString &detectorFormat) const
{
    // No duplicate check. This is const because it runs inside the const EnsureCatalogue and
    // writes the mutable list.
    m_specialFormats.append(detectorFormat);
}

const QList<DatePatternBlocks::TPatternBlock> &TDateFormatParser::BuildingBlocks() const
{
    return DatePatternBlocks::NamedBlocks();
}

QString TDateFormatParser::FormatPattern(const QString &detectorFormat) const
{
    EnsureCatalogue();
    // An unknown name gives an empty text.
    return m_formatPatterns.value(detectorFormat);
}

const QStringList &TDateFormatParser::TargetFormats() const
{
    EnsureCatalogue();
    return m_targetFormats;
}

QString TDateFormatParser::DetectorFormatOf(const QString &targetFormat) const
{
    EnsureCatalogue();
    return m_targetToDetector.value(targetFormat);
}

const QStringList &TDateFormatParser::SpecialFormats() const
{
    EnsureCatalogue();
    return m_specialFormats;
}

const QStringList &TDateFormatParser::FormatChoices() const
{
    EnsureCatalogue();
    return m_formatChoices;
}

// ---- single values -----------------------------------------------------

QString TDateFormatParser::ParseValue(const QString &value, const QString &chosenFormat)
{
    // The value is stored before the empty check, so CurrentValue follows it. An empty text
    // returns without resolving, and the chosen and resolved formats of the previous value stay in
    // place.
    m_currentValue = value;
    if (value.isEmpty())
        return value;
    EnsureCatalogue();
    m_chosenFormat = chosenFormat;
    // The catalogue must exist before resolving, since target names map back through
    // m_targetToDetector.
    m_resolvedFormat = ResolveFormat(value, chosenFormat);
    // The value steps read m_traits directly, so this call also sets the traits that
    // TranslateLocalAmPm and the other steps see.
    const TFormatTraits &traits = TraitsOf(m_resolvedFormat);
    // The special and Excel steps exclude each other. AdjustValue runs after either, so it sees
    // the converted text.
    if (traits.Special)
        AdjustSpecialValue();
    else if (traits.Excel)
        m_currentValue = m_excelConverter->ToText(m_currentValue);
    AdjustValue();
    return m_currentValue;
}

bool TDateFormatParser::KeepsRealStandardForm(const QString &chosenFormat)
{
    // Detected per record, a standard-form text resolves to its own format.
    if (chosenFormat.compare(DateFormatNames::DetectPerRecord(), Qt::CaseInsensitive) == 0)
        return false;
    EnsureCatalogue();
    // An empty value is enough: unless detection runs per record, resolution ignores the value.
    // The call also refreshes the chosen-format cache, as ParseValue does.
    const QString resolved = ResolveFormat(QString(), chosenFormat);
    const TFormatTraits &traits = TraitsOf(resolved);
    return !traits.Special && !traits.Excel && AdjustKeepsRealStandardForm(resolved);
}

// A column converts every value with the same chosen format, so its
// resolution is remembered instead of being looked up per value.
QString TDateFormatParser::ResolveFormat(const QString &value, const QString &chosenFormat)
{
    // The cache holds one chosen format, so alternating between two recomputes each time. An
    // unknown name resolves to itself, and a target-notation name resolves to its detector format.
    if (!m_chosenCache.Valid || m_chosenCache.Chosen != chosenFormat) {
        m_chosenCache.Valid = true;
        m_chosenCache.Chosen = chosenFormat;
        m_chosenCache.DetectPerRecord = chosenFormat.compare(DateFormatNames::DetectPerRecord(), Qt::CaseInsensitive) == 0;
        m_chosenCache.Resolved = m_targetToDetector.value(chosenFormat, chosenFormat);
    }
    // In per-record mode each value runs the detector. Otherwise the cached name is returned
    // without looking at the value.
    return m_chosenCache.DetectPerRecord ? m_detector->DetectFormat(value) : m_chosenCache.Resolved;
}

const TDateFormatParser::TFormatTraits &TDateFormatParser::TraitsOf(const QString &resolvedFormat)
{
    // isSharedWith catches the same string passed again without comparing characters; the equality
    // test catches equal texts held separately.
    if (m_traits.Valid && (m_traits.Format.isSharedWith(resolvedFormat) || m_traits.Format == resolvedFormat))
        return m_traits;
    m_traits.Valid = true;
    m_traits.Format = resolvedFormat;
    m_traits.Special = m_specialFormats.contains(resolvedFormat);
    m_traits.Excel = IsExcelFormat(resolvedFormat);
    // The "AM" test is case-sensitive, while "MON" matches in any case. TimeZone holds for ISODate
    // formats and for any containing "TZR".
    m_traits.AmPm = resolvedFormat.contains(QLatin1String("AM"));
    m_traits.Month = resolvedFormat.contains(QLatin1String("MON"), Qt::CaseInsensitive);
    m_traits.IsoDate = resolvedFormat.contains(DateFormatNames::IsoDate());
    m_traits.TimeZone = m_traits.IsoDate || resolvedFormat.contains(QLatin1String("TZR"));
    return m_traits;
}

bool TDateFormatParser::IsExcelFormat(const QString &detectorFormat)
{
    return detectorFormat == DateFormatNames::ExcelDateTime() || detectorFormat == DateFormatNames::ExcelDate()
           || detectorFormat == DateFormatNames::ExcelTime();
}

void TDateFormatParser::AdjustSpecialValue()
{
}

void TDateFormatParser::AdjustValue()
{
}

bool TDateFormatParser::AdjustKeepsRealStandardForm(const QString &) const
{
    return false;
}

void TDateFormatParser::TranslateLocalAmPm()
{
    // A format joins the set the first time one of its values holds a local AM/PM name. After
    // that, each value of that format is translated without the ContainsLocalAmPm test;
    // ClearCaches forgets the set.
    if (!m_amPmFormats.contains(m_resolvedFormat)) {
        if (!m_traits.AmPm || !m_translator->ContainsLocalAmPm(m_currentValue))
            return;
        m_amPmFormats.insert(m_resolvedFormat);
    }
    m_currentValue = m_translator->TranslateAmPm(m_currentValue);
}

void TDateFormatParser::TranslateLocalMonths()
{
    // Same scheme as the AM/PM step, keyed on formats with month names.
    if (!m_monthFormats.contains(m_resolvedFormat)) {
        if (!m_traits.Month || !m_translator->ContainsLocalMonth(m_currentValue))
            return;
        m_monthFormats.insert(m_resolvedFormat);
    }
    m_currentValue = m_translator->TranslateMonths(m_currentValue);
}

// ISODate("2020-01-05T10:20:30.123Z") -> 2020-01-05T10:20:30.123Z. The
// markers are found in any case, as the detector recognises them; without
// both markers the value stays as it is, so that the database rejects it
// instead of an empty text being written as a null date.
void TDateFormatParser::ExtractIsoDate()
{
    if (!m_traits.IsoDate)
        return;
    static const QString opening = QStringLiteral("ISODate(\"");
    static const QString closing = QStringLiteral("\")");
    const qsizetype open = m_currentValue.indexOf(opening, 0, Qt::CaseInsensitive);
    if (open < 0)
        return;
    // start skips the nine characters of the opening, so with the opening at 0 the text from
    // position 9 up to the closing quote is kept.
    const qsizetype start = open + opening.size();
    const qsizetype close = m_currentValue.indexOf(closing, start);
    if (close < 0)
        return;
    m_currentValue = m_currentValue.mid(start, close - start);
}

// The zone is removed where it was found, at the end; removing the first
// equal text elsewhere ("-01" of the month in "2020-01-05 10:20:30-01")
// would damage the date.
void TDateFormatParser::StripTimeZone()
{
    if (!m_traits.TimeZone)
        return;
    // A zone is at most six characters long ("+05:30"), so only the tail
    // of the value is searched: the leftmost match is the same.
    const qsizetype tail = qMax<qsizetype>(0, m_currentValue.size() - 6);
    const QRegularExpressionMatch zone = TrailingTimeZone().match(m_currentValue, tail);
    if (zone.hasMatch())
        m_currentValue.remove(zone.capturedStart(), zone.capturedLength());
    // The named zones are checked after the numeric one, GMT before UTC, and only when the value
    // ends with the name.
    if (m_currentValue.endsWith(QLatin1String("GMT")))
        m_currentValue = CutBeforeFirst(m_currentValue, QLatin1String("GMT"));
    if (m_currentValue.endsWith(QLatin1String("UTC")))
        m_currentValue = CutBeforeFirst(m_currentValue, QLatin1String("UTC"));
}

// Only a "T" between two digits separates date and time; the letter in
// month and day names ("10 OCT 2020", "TUE") must stay.
void TDateFormatParser::ReplaceDateTimeSeparator()
{
    // The loop starts at 1 and stops before the last character, so both neighbours exist. Only the
    // first qualifying "T" is replaced, e.g. "2020-01-05T10:20" becomes "2020-01-05 10:20".
    for (qsizetype i = 1; i + 1 < m_currentValue.size(); ++i) {
        if (m_currentValue.at(i) == QLatin1Char('T') && IsAsciiDigit(m_currentValue.at(i - 1))
            && IsAsciiDigit(m_currentValue.at(i + 1))) {
            m_currentValue[i] = QLatin1Char(' ');
            return;
        }
    }
}

void TDateFormatParser::DropTrailingZ()
{
    m_currentValue = StringUtil::DropTrailingChar(m_currentValue, QLatin1Char('Z'));
}

// ---- masks -------------------------------------------------------------

QString TDateFormatParser::BuildDateExpression(const QString &format, TDateTargetType) const
{
    // In the base notation the mask is the chosen format itself.
    return format;
}

QString TDateFormatParser::TranslateFormat(const QString &format) const
{
    return format;
}

QString TDateFormatParser::DefaultDBFormat() const
{
    // In the base class this is "yyyy-mm-dd hh24:mi:ss" unchanged; kind parsers give it in their
    // notation.
    return TranslateFormat(DateFormatNames::DefaultDetectorFormat());
}

QString TDateFormatParser::ExpandIsoFormat(const QString &format) const
{
    // A format naming ISODate in any case is replaced as a whole by the full ISO mask before
    // translation.
    if (format.contains(QLatin1String("ISODATE"), Qt::CaseInsensitive))
        return TranslateFormat(QStringLiteral("yyyy-mm-ddThh24:mi:ss.fffTZR"));
    return TranslateFormat(format);
}

QString TDateFormatParser::ReplaceExcelNames(QString mask)
{
    // The order matters: "EXCEL DATE" is a prefix of "EXCEL DATETIME" and would otherwise leave
    // "YYYY-MM-DDTIME".
    mask.replace(QLatin1String("EXCEL DATETIME"), QLatin1String("YYYY-MM-DD HH24:MI:SS"), Qt::CaseInsensitive);
    mask.replace(QLatin1String("EXCEL DATE"), QLatin1String("YYYY-MM-DD"), Qt::CaseInsensitive);
    mask.replace(QLatin1String("EXCEL TIME"), QLatin1String("HH24:MI:SS"), Qt::CaseInsensitive);
    return mask;
}

QString TDateFormatParser::ReplaceFractionRuns(const QString &format)
{
    // Only lower-case "f" counts.
    if (!format.contains(QLatin1Char('f')))
        return format;
    QString result;
    result.reserve(format.size() + 8);
    qsizetype i = 0;
    while (i < format.size()) {
        if (format.at(i) != QLatin1Char('f')) {
            result.append(format.at(i++));
            continue;
        }
        qsizetype run = 0;
        while (i < format.size() && format.at(i) == QLatin1Char('f')) {
            ++run;
            ++i;
        }
        // Runs longer than 12 are split: a run of 15 becomes "FF12FF3", and a run of 3 becomes
        // "FF3".
        for (; run > 0; run -= qMin<qsizetype>(run, 12))
            result.append(QStringLiteral("FF%1").arg(qMin<qsizetype>(run, 12)));
    }
    return result;
}

// ---- detection ---------------------------------------------------------

bool TDateFormatParser::IsRealStandardForm(const QString &value) const
{
    return m_detector->IsRealStandardForm(value);
}

QString TDateFormatParser::DetectFormat(const QString &value) const
{
    return m_detector->DetectFormat(value);
}

QString TDateFormatParser::DetectDBFormat(const QString &value)
{
    // The month and AM/PM sets are emptied before every single-value detection.
    ClearCaches();
    const QString result = TranslateFormat(m_detector->DetectFormat(value));
    // Upper-cased, the detector's "Cannot Detect" equals "CANNOT DETECT". In the base class that
    // name passes through TranslateFormat unchanged, so an unrecognised value falls back to the
    // default mask.
    if (result.toUpper() == DateFormatNames::CannotDetectColumn())
        return DefaultDBFormat();
    return result;
}

void TDateFormatParser::ClearCaches()
{
    m_monthFormats.clear();
    m_amPmFormats.clear();
}

bool TDateFormatParser::IsColumnInRange(const TSampleRows &rows, int column)
{
    // The range is judged by the first row alone: column must be below its length.
    return !rows.isEmpty() && column >= 0 && column <= rows.first().size() - 1;
}

// Rows shorter than the first one read as empty in their missing columns.
const QString &TDateFormatParser::ColumnText(const TSampleRows &rows, qsizetype row, int column)
{
    // A static empty text, so a reference can be returned for a missing cell.
    static const QString missing;
    const QStringList &cells = rows.at(row);
    return column < cells.size() ? cells.at(column) : missing;
}

QString TDateFormatParser::DetectColumnFormat(const TSampleRows &rows, int column)
{
    QString result = DateFormatNames::CannotDetectColumn();
    if (!IsColumnInRange(rows, column))
        return result;
    // Each non-empty row overwrites the result, so the last non-empty text decides. A column with
    // no text keeps "CANNOT DETECT".
    for (qsizetype row = 0; row < rows.size(); ++row) {
        const QString &text = ColumnText(rows, row, column);
        if (text.isEmpty())
            continue;
        ClearCaches();
        result = m_detector->DetectFormat(text);
    }
    return result;
}

QString TDateFormatParser::DetectColumnDBFormat(const TSampleRows &rows, int column)
{
    const QString defaultFormat = DefaultDBFormat();
    if (!IsColumnInRange(rows, column))
        return defaultFormat;
    QString result = defaultFormat;
    for (qsizetype row = 0; row < rows.size(); ++row) {
        const QString &text = ColumnText(rows, row, column);
        // "N/A" is skipped in any case, e.g. "n/a".
        if (text.isEmpty() || text.toUpper() == QLatin1String("N/A"))
            continue;
        ClearCaches();
        result = m_detector->DetectFormat(text);
    }
    // The case is ignored because the detector spells its failure "Cannot Detect".
    if (result.compare(DateFormatNames::CannotDetectColumn(), Qt::CaseInsensitive) == 0)
        return defaultFormat;
    // A result that already equals the default mask text is returned as it is; any other is
    // translated into the kind's notation.
    return result == defaultFormat ? result : TranslateFormat(result);
}
