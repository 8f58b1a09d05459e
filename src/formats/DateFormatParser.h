#pragma once

#include "app/Object.h"
#include "formats/DatePatternBlocks.h"
#include "formats/DateTargetType.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>

class TDateFormatDetector;
class TDateLocaleTranslator;
class TExcelDateConverter;

// Sample rows: each row one text per source column; the first row's length
// is taken as the column count.
using TSampleRows = QList<QStringList>;

// Turns date texts into what a target database can convert with a format
// mask, and builds those masks and conversion expressions. The database does
// the parsing; this class only normalises the text (local month names and
// AM/PM, time zones, spreadsheet serial numbers, wrappers) and names the
// mask.
//
// The base class is the fallback for kinds without their own parser: masks
// in the detector's notation, values unchanged. Kind parsers override the
// virtual operations.
//
// The format catalogue depends on the kind's TranslateFormat, which a base
// constructor cannot reach, so it is built on first use.
class TDateFormatParser : public TObject
{
public:
    TDateFormatParser();
    ~TDateFormatParser() override;

    TDateFormatParser(const TDateFormatParser &) = delete;
    TDateFormatParser &operator=(const TDateFormatParser &) = delete;

    // The text to bind or quote for one source value. The chosen format is
    // a name of the format choices, "detect per record" (any case), or any
    // other text, which is taken as a detector format name. Raises only for
    // a spreadsheet serial number that is not a number or out of range.
    QString ParseValue(const QString &value, const QString &chosenFormat);
    // Whether ParseValue answers every real standard-form text (see
    // IsRealStandardForm) as it is for this chosen format: a writer may then
    // bind such texts without parsing them.
    bool KeepsRealStandardForm(const QString &chosenFormat);
    // See TDateFormatDetector::IsRealStandardForm.
    bool IsRealStandardForm(const QString &value) const;

    // The mask, or a whole conversion expression around the placeholder
    // "ParamName", for a chosen format and target column.
    virtual QString BuildDateExpression(const QString &format, TDateTargetType target) const;
    // A detector format name in this kind's mask notation.
    virtual QString TranslateFormat(const QString &format) const;
    // The target-notation format of one value, or the default format.
    virtual QString DetectDBFormat(const QString &value);

    QString DefaultDBFormat() const;
    void ClearCaches();

    // "Auto Detect" followed by every format in the target notation.
    const QStringList &FormatChoices() const;

    // The detector's format name for one value ("Cannot Detect" when none).
    QString DetectFormat(const QString &value) const;
    // The detector format of the last non-empty text of the column, or
    // "CANNOT DETECT".
    QString DetectColumnFormat(const TSampleRows &rows, int column);
    // The target-notation format of the last non-empty text of the column
    // other than "N/A", or the default format.
    QString DetectColumnDBFormat(const TSampleRows &rows, int column);

    // The catalogue, for the format selector and for diagnostics.
    const QList<DatePatternBlocks::TPatternBlock> &BuildingBlocks() const;
    QString FormatPattern(const QString &detectorFormat) const;
    // Target-notation names in catalogue order.
    const QStringList &TargetFormats() const;
    // The detector format behind a target-notation name; empty when unknown.
    QString DetectorFormatOf(const QString &targetFormat) const;
    const QStringList &SpecialFormats() const;

    const QString &ChosenFormat() const { return m_chosenFormat; }
    const QString &ResolvedFormat() const { return m_resolvedFormat; }
    bool IsMonthFormatCached(const QString &format) const { return m_monthFormats.contains(format); }
    bool IsAmPmFormatCached(const QString &format) const { return m_amPmFormats.contains(format); }

protected:
    // Called once, while the catalogue is built on first use.
    virtual void InitSpecialFormats() const;
    virtual void AdjustSpecialValue();
    virtual void AdjustValue();
    // Whether AdjustValue leaves a real standard-form text as it is for this
    // resolved format. No by default: each kind answers for its own AdjustValue.
    virtual bool AdjustKeepsRealStandardForm(const QString &resolvedFormat) const;

    void AddSpecialFormat(const QString &detectorFormat) const;

    // The value steps the kind parsers combine in AdjustValue.
    void TranslateLocalAmPm();
    void TranslateLocalMonths();
    void ExtractIsoDate();
    void StripTimeZone();
    void ReplaceDateTimeSeparator();
    void DropTrailingZ();

    // "ISODate" formats become "yyyy-mm-ddThh24:mi:ss.fffTZR"; then the
    // format is translated.
    QString ExpandIsoFormat(const QString &format) const;
    // The spreadsheet names become the masks of the texts ParseValue makes
    // of spreadsheet serial numbers.
    static QString ReplaceExcelNames(QString mask);
    // Runs of "f" become "FF" + their length (at most 12 per run).
    static QString ReplaceFractionRuns(const QString &format);

    QString &CurrentValue() { return m_currentValue; }

private:
    // What the value steps need to know of a resolved format, worked out
    // once per format instead of once per value.
    struct TFormatTraits
    {
        bool Valid = false;
        QString Format;
        bool Special = false;
        bool Excel = false;
        bool AmPm = false;
        bool Month = false;
        bool IsoDate = false;
        bool TimeZone = false;
    };

    struct TChosenFormatCache
    {
        bool Valid = false;
        QString Chosen;
        bool DetectPerRecord = false;
        QString Resolved;
    };

    void EnsureCatalogue() const;
    void FillTargetFormats() const;
    QString ResolveFormat(const QString &value, const QString &chosenFormat);
    static bool IsExcelFormat(const QString &detectorFormat);
    const TFormatTraits &TraitsOf(const QString &resolvedFormat);
    static const QString &ColumnText(const TSampleRows &rows, qsizetype row, int column);
    static bool IsColumnInRange(const TSampleRows &rows, int column);

    std::unique_ptr<TDateFormatDetector> m_detector;
    std::unique_ptr<TDateLocaleTranslator> m_translator;
    std::unique_ptr<TExcelDateConverter> m_excelConverter;

    mutable bool m_catalogueReady = false;
    mutable QHash<QString, QString> m_formatPatterns;
    mutable QStringList m_targetFormats;
    mutable QHash<QString, QString> m_targetToDetector;
    mutable QStringList m_specialFormats;
    mutable QStringList m_formatChoices;

    QSet<QString> m_monthFormats;
    QSet<QString> m_amPmFormats;
    TChosenFormatCache m_chosenCache;
    TFormatTraits m_traits;

    QString m_chosenFormat;
    QString m_resolvedFormat;
    QString m_currentValue;
};
