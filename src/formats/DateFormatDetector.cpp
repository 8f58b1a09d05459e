/*
 * Detects which of a fixed list of date formats a text is written in and returns that format's
 * name. A single detection table, built once and shared by every detector, expands each row's
 * template and keeps a copy of it without capturing groups for one combined alternation. The table
 * also records which key characters and blanks each row cannot match without. Detection first
 * tries a direct check of the yyyy-mm-dd forms. Otherwise it normalises the text, keeps only the
 * rows whose needed keys the text holds, runs the combined expression for that key set, and
 * reports the row whose group matched.
 */
#include "formats/DateFormatDetector.h"

#include "formats/DateFormatNames.h"
#include "formats/DatePatternBlocks.h"
#include "formats/TextQuotes.h"

#include <QDate>
#include <QRegularExpression>

#include <array>
#include <mutex>

namespace {

// The detection table in its fixed order. Earlier rows win: month-first
// forms come before day-first ones, and the bare digit forms of spreadsheet
// serial numbers come last. Two rows read differently from their names and
// are kept as they are: "yyyy.mm.dd hh24:mi:ss.fff" separates the date parts
// with any character, and "dd-mm-yy hh24:mi" puts the two-digit group first
// and the day last.
QList<TDateFormatEntry> PatternTemplates()
{
    // Each row pairs a format name with a template whose {..._REG} placeholders
    // DatePatternBlocks::Expand replaces when the table is built. Every template starts with ^
    // and, except the ISODate row, ends with $, so a row must match the whole value; ISODate
    // matches any value that begins with ISODATE. Values reach these patterns upper-cased, which
    // is why AM, T, Z, GMT and UTC are written in capitals.
    return {
    {QStringLiteral("dd/mon/yyyy:hh24:mi:ss TZR"), QStringLiteral(R"(^{DAY_REG}/{MONTH_W_REG}/{YEAR_4_REG}:{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}\s+{TZ_REG}$)")}, // 1
    {QStringLiteral("mon dd yyyy hh:miAM"), QStringLiteral(R"(^{MONTH_W_REG}\s+{DAY_REG}\s+{YEAR_4_REG}\s+{HOUR_REG}:{MINUTE_REG}{AMPM_REG}$)")}, // 2
    {QStringLiteral("mm/dd/yyyy"), QStringLiteral(R"(^{MONTH_D_REG}/{DAY_REG}/{YEAR_4_REG}$)")}, // 3
    {QStringLiteral("yyyy.mm.dd"), QStringLiteral(R"(^{YEAR_4_REG}\.{MONTH_D_REG}\.{DAY_REG}$)")}, // 4
    {QStringLiteral("dd/mm/yyyy"), QStringLiteral(R"(^{DAY_REG}/{MONTH_D_REG}/{YEAR_4_REG}$)")}, // 5
    {QStringLiteral("dd.mm.yyyy"), QStringLiteral(R"(^{DAY_REG}\.{MONTH_D_REG}\.{YEAR_4_REG}$)")}, // 6
    {QStringLiteral("dd-mm-yyyy"), QStringLiteral(R"(^{DAY_REG}-{MONTH_D_REG}-{YEAR_4_REG}$)")}, // 7
    {QStringLiteral("dd mon yyyy"), QStringLiteral(R"(^{DAY_REG}\s+{MONTH_W_REG}\s+{YEAR_4_REG}$)")}, // 8
    {QStringLiteral("mon dd, yyyy"), QStringLiteral(R"(^{MONTH_W_REG}\s+{DAY_REG},\s+{YEAR_4_REG}$)")}, // 9
    {QStringLiteral("hh24:mi:ss"), QStringLiteral(R"(^{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}$)")}, // 10
    {QStringLiteral("mon dd yyyy hh:mi:ss:fffAM"), QStringLiteral(R"(^{MONTH_W_REG}\s+{DAY_REG}\s+{YEAR_4_REG}\s+{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}:{F3_REG}{AMPM_REG}$)")}, // 11
    {QStringLiteral("mm-dd-yyyy"), QStringLiteral(R"(^{MONTH_D_REG}-{DAY_REG}-{YEAR_4_REG}$)")}, // 12
    {QStringLiteral("yyyy/mm/dd"), QStringLiteral(R"(^{YEAR_4_REG}/{MONTH_D_REG}/{DAY_REG}$)")}, // 13
    {QStringLiteral("yyyymmdd"), QStringLiteral(R"(^{YEAR_4_REG}{MONTH_D_2_REG}{DAY_2_REG}$)")}, // 14
    {QStringLiteral("yyyymmddhh24miss"), QStringLiteral(R"(^{YEAR_4_REG}{MONTH_D_2_REG}{DAY_2_REG}{HOUR_REG}{MINUTE_REG}{SECOND_REG}$)")}, // 15
    {QStringLiteral("dd mon yyyy hh24:mi:ss:fff"), QStringLiteral(R"(^{DAY_REG}\s+{MONTH_W_REG}\s+{YEAR_4_REG}\s+{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}:{F3_REG}$)")}, // 16
    {QStringLiteral("hh24:mi:ss:fff"), QStringLiteral(R"(^{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}:{F3_REG}$)")}, // 17
    {QStringLiteral("hh24:mi:ss AM"), QStringLiteral(R"(^{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}\s+{AMPM_REG}$)")}, // 18
    {QStringLiteral("yyyy-mm-dd hh24:mi:ss"), QStringLiteral(R"(^{YEAR_4_REG}-{MONTH_D_REG}-{DAY_REG}\s+{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}$)")}, // 19
    {QStringLiteral("yyyy-mm-dd hh24:mi"), QStringLiteral(R"(^{YEAR_4_REG}-{MONTH_D_REG}-{DAY_REG}\s+{HOUR_REG}:{MINUTE_REG}$)")}, // 20
    {QStringLiteral("yyyymmdd hh24:mi:ss"), QStringLiteral(R"(^{YEAR_4_REG}{MONTH_D_2_REG}{DAY_2_REG}\s+{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}$)")}, // 21
    {QStringLiteral("yyyy-mm-dd hh24:mi:ss.f"), QStringLiteral(R"(^{YEAR_4_REG}-{MONTH_D_REG}-{DAY_REG}\s+{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}\.(\d)$)")}, // 22
    {QStringLiteral("yyyy-mm-dd hh24:mi:ss.ff"), QStringLiteral(R"(^{YEAR_4_REG}-{MONTH_D_REG}-{DAY_REG}\s+{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}\.(\d{2})$)")}, // 23
    {QStringLiteral("yyyy-mm-dd hh24:mi:ss.fff"), QStringLiteral(R"(^{YEAR_4_REG}-{MONTH_D_REG}-{DAY_REG}\s+{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}\.{F3_REG}$)")}, // 24
    {QStringLiteral("yyyy-mm-ddThh24:mi:ss.fff"), QStringLiteral(R"(^{YEAR_4_REG}-{MONTH_D_REG}-{DAY_REG}T{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}\.{F3_REG}$)")}, // 25
    {QStringLiteral("yyyy.mm.dd hh24:mi:ss.fff"), QStringLiteral(R"(^{YEAR_4_REG}.{MONTH_D_REG}.{DAY_REG}\s+{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}\.{F3_REG}$)")}, // 26
    {QStringLiteral("yyyy mm dd hh24:mi:ss"), QStringLiteral(R"(^{YEAR_4_REG}\s+{MONTH_D_REG}\s+{DAY_REG}\s+{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}$)")}, // 27
    {QStringLiteral("mm/dd/yy"), QStringLiteral(R"(^{MONTH_D_REG}/{DAY_REG}/{YEAR_2_REG}$)")}, // 28
    {QStringLiteral("yy.mm.dd"), QStringLiteral(R"(^{YEAR_2_REG}\.{MONTH_D_REG}\.{DAY_REG}$)")}, // 29
    {QStringLiteral("dd/mm/yy"), QStringLiteral(R"(^{DAY_REG}/{MONTH_D_REG}/{YEAR_2_REG}$)")}, // 30
    {QStringLiteral("dd.mm.yy"), QStringLiteral(R"(^{DAY_REG}\.{MONTH_D_REG}\.{YEAR_2_REG}$)")}, // 31
    {QStringLiteral("dd-mm-yy"), QStringLiteral(R"(^{DAY_REG}-{MONTH_D_REG}-{YEAR_2_REG}$)")}, // 32
    {QStringLiteral("dd mon yy"), QStringLiteral(R"(^{DAY_REG}\s+{MONTH_W_REG}\s+{YEAR_2_REG}$)")}, // 33
    {QStringLiteral("mon dd, yy"), QStringLiteral(R"(^{MONTH_W_REG}\s+{DAY_REG},\s+{YEAR_2_REG}$)")}, // 34
    {QStringLiteral("mm-dd-yy"), QStringLiteral(R"(^{MONTH_D_REG}-{DAY_REG}-{YEAR_2_REG}$)")}, // 35
    {QStringLiteral("yy/mm/dd"), QStringLiteral(R"(^{YEAR_2_REG}/{MONTH_D_REG}/{DAY_REG}$)")}, // 36
    {QStringLiteral("yymmdd"), QStringLiteral(R"(^{YEAR_2_REG}{MONTH_D_2_REG}{DAY_2_REG}$)")}, // 37
    {QStringLiteral("yyyymm"), QStringLiteral(R"(^{YEAR_4_REG}{MONTH_D_2_REG}$)")}, // 38
    {QStringLiteral("yyyy-mm"), QStringLiteral(R"(^{YEAR_4_REG}-{MONTH_D_2_REG}$)")}, // 39
    {QStringLiteral("mm/dd/yy hh:mi:ss AM"), QStringLiteral(R"(^{MONTH_D_REG}/{DAY_REG}/{YEAR_2_REG}\s+{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}\s+{AMPM_REG}$)")}, // 40
    {QStringLiteral("yyyy-mm-dd"), QStringLiteral(R"(^{YEAR_4_REG}-{MONTH_D_REG}-{DAY_REG}$)")}, // 41
    {QStringLiteral("dd/mm/yyyy hh24:mi:ss"), QStringLiteral(R"(^{DAY_REG}/{MONTH_D_REG}/{YEAR_4_REG}\s+{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}$)")}, // 42
    {QStringLiteral("mm.dd.yyyy hh24.mi.ss"), QStringLiteral(R"(^{MONTH_D_REG}\.{DAY_REG}\.{YEAR_4_REG}\s+{HOUR_REG}\.{MINUTE_REG}\.{SECOND_REG}$)")}, // 43
    {QStringLiteral("yyyy/mm/dd hh24:mi"), QStringLiteral(R"(^{YEAR_4_REG}/{MONTH_D_REG}/{DAY_REG}\s+{HOUR_REG}:{MINUTE_REG}$)")}, // 44
    {QStringLiteral("dd/mm/yyyy hh24:mi"), QStringLiteral(R"(^{DAY_REG}/{MONTH_D_REG}/{YEAR_4_REG}\s+{HOUR_REG}:{MINUTE_REG}$)")}, // 45
    {QStringLiteral("dd-mon-yy"), QStringLiteral(R"(^{DAY_REG}-{MONTH_W_REG}-{YEAR_2_REG}$)")}, // 46
    {QStringLiteral("yyyy/mm/dd AM hh:mi:ss"), QStringLiteral(R"(^{YEAR_4_REG}/{MONTH_D_REG}/{DAY_REG}\s+{AMPM_REG}\s+{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}$)")}, // 47
    {QStringLiteral("yyyy-mm-dd AM hh:mi:ss"), QStringLiteral(R"(^{YEAR_4_REG}-{MONTH_D_REG}-{DAY_REG}\s+{AMPM_REG}\s+{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}$)")}, // 48
    {QStringLiteral("yyyy-mm-dd-hh24.mi.ss.ffffff"), QStringLiteral(R"(^{YEAR_4_REG}-{MONTH_D_REG}-{DAY_REG}-{HOUR_REG}\.{MINUTE_REG}\.{SECOND_REG}\.{F6_REG}$)")}, // 49
    {QStringLiteral("yyyy-mm-dd hh24:mi:ss.ffffff"), QStringLiteral(R"(^{YEAR_4_REG}-{MONTH_D_REG}-{DAY_REG}\s+{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}\.{F6_REG}$)")}, // 50
    {QStringLiteral("yyyy-mm-dd hh24:mi:ss.fffffff"), QStringLiteral(R"(^{YEAR_4_REG}-{MONTH_D_REG}-{DAY_REG}\s+{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}\.{F7_REG}$)")}, // 51
    {QStringLiteral("yyyy-mm-dd hh24:mi:ss.fffffffff"), QStringLiteral(R"(^{YEAR_4_REG}-{MONTH_D_REG}-{DAY_REG}\s+{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}\.{F9_REG}$)")}, // 52
    {QStringLiteral("yyyy-mm-dd hh24:mi:ss.fffffff TZR"), QStringLiteral(R"(^{YEAR_4_REG}-{MONTH_D_REG}-{DAY_REG}\s+{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}\.{F7_REG}\s+{TZ_REG}$)")}, // 53
    {QStringLiteral("yyyy-mm-dd hh24:mi:ss.ffffffTZR"), QStringLiteral(R"(^{YEAR_4_REG}-{MONTH_D_REG}-{DAY_REG}\s+{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}\.{F6_REG}{TZ_REG}$)")}, // 54
    {QStringLiteral("dy, dd mon yyyy"), QStringLiteral(R"(^\w{3},\s+{DAY_REG}\s+{MONTH_W_REG}\s+{YEAR_4_REG}$)")}, // 55
    {QStringLiteral("dy, dd mon yyyy hh24:mi:ss TZR"), QStringLiteral(R"(^\w{3},\s+{DAY_REG}\s+{MONTH_W_REG}\s+{YEAR_4_REG}\s+{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}\s+{TZ_REG}$)")}, // 56
    {QStringLiteral("dy mon dd yyyy hh24:mi:ss GMTTZR"), QStringLiteral(R"(^\w{3}\s+{MONTH_W_REG}\s+{DAY_REG}\s+{YEAR_4_REG}\s+{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}\s+(GMT){TZ_REG}$)")}, // 57
    {QStringLiteral("dy mon dd hh24:mi:ss TZR yyyy"), QStringLiteral(R"(^\w{3}\s+{MONTH_W_REG}\s+{DAY_REG}\s+{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}\s+{TZ_REG}\s+{YEAR_4_REG}$)")}, // 58
    {QStringLiteral("ISODate"), QStringLiteral(R"(^ISODATE)")}, // 59
    {QStringLiteral("yyyy-mm-dd hh24:mi:ssTZR"), QStringLiteral(R"(^{YEAR_4_REG}-{MONTH_D_REG}-{DAY_REG}\s+{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}{TZ_REG}$)")}, // 60
    {QStringLiteral("yyyy-mm-dd hh24:mi:ssZ"), QStringLiteral(R"(^{YEAR_4_REG}-{MONTH_D_REG}-{DAY_REG}\s+{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}Z$)")}, // 61
    {QStringLiteral("yyyy-mm-ddThh24:mi:ssZ"), QStringLiteral(R"(^{YEAR_4_REG}-{MONTH_D_REG}-{DAY_REG}T{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}Z$)")}, // 62
    {QStringLiteral("yyyy-mm-ddThh24:mi:ss.fffZ"), QStringLiteral(R"(^{YEAR_4_REG}-{MONTH_D_REG}-{DAY_REG}T{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}\.{F3_REG}Z$)")}, // 63
    {QStringLiteral("yyyy-mm-ddThh24:mi:ss.ffffffZ"), QStringLiteral(R"(^{YEAR_4_REG}-{MONTH_D_REG}-{DAY_REG}T{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}\.{F6_REG}Z$)")}, // 64
    {QStringLiteral("yyyy-mm-ddThh24:mi:ss.ffffff"), QStringLiteral(R"(^{YEAR_4_REG}-{MONTH_D_REG}-{DAY_REG}T{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}\.{F6_REG}$)")}, // 65
    {QStringLiteral("yyyy-mm-ddThh24:mi:ss"), QStringLiteral(R"(^{YEAR_4_REG}-{MONTH_D_REG}-{DAY_REG}T{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}$)")}, // 66
    {QStringLiteral("yyyy-mm-ddThh24:mi:ssTZR"), QStringLiteral(R"(^{YEAR_4_REG}-{MONTH_D_REG}-{DAY_REG}T{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}{TZ_REG}$)")}, // 67
    {QStringLiteral("yyyy-mm-ddThh24:mi:ss.fffTZR"), QStringLiteral(R"(^{YEAR_4_REG}-{MONTH_D_REG}-{DAY_REG}T{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}\.{F3_REG}{TZ_REG}$)")}, // 68
    {QStringLiteral("dd.mm.yyyy."), QStringLiteral(R"(^{DAY_REG}\.{MONTH_D_REG}\.{YEAR_4_REG}\.$)")}, // 69
    {QStringLiteral("dd.mm.yyyy. hh24:mi:ss"), QStringLiteral(R"(^{DAY_REG}\.{MONTH_D_REG}\.{YEAR_4_REG}\.\s+{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}$)")}, // 70
    {QStringLiteral("dd.mm.yyyy hh24:mi:ss"), QStringLiteral(R"(^{DAY_REG}\.{MONTH_D_REG}\.{YEAR_4_REG}\s+{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}$)")}, // 71
    {QStringLiteral("yyyy/mm/dd hh24:mi:ss"), QStringLiteral(R"(^{YEAR_4_REG}/{MONTH_D_REG}/{DAY_REG}\s+{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}$)")}, // 72
    {QStringLiteral("mm/dd/yy hh24:mi:ss"), QStringLiteral(R"(^{MONTH_D_REG}/{DAY_REG}/{YEAR_2_REG}\s+{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}$)")}, // 73
    {QStringLiteral("dd-mm-yy hh24:mi"), QStringLiteral(R"(^{YEAR_2_REG}-{MONTH_D_REG}-{DAY_REG}\s+{HOUR_REG}:{MINUTE_REG}$)")}, // 74
    {QStringLiteral("mm/dd/yyyy hh:mi:ss AM"), QStringLiteral(R"(^{MONTH_D_REG}/{DAY_REG}/{YEAR_4_REG}\s+{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}\s+{AMPM_REG}$)")}, // 75
    {QStringLiteral("dd/mm/yyyy hh:mi:ss AM"), QStringLiteral(R"(^{DAY_REG}/{MONTH_D_REG}/{YEAR_4_REG}\s+{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}\s+{AMPM_REG}$)")}, // 76
    {QStringLiteral("mm/dd/yy hh:mi AM"), QStringLiteral(R"(^{MONTH_D_REG}/{DAY_REG}/{YEAR_2_REG}\s+{HOUR_REG}:{MINUTE_REG}\s+{AMPM_REG}$)")}, // 77
    {QStringLiteral("dd/mm/yyyy hh24.mi"), QStringLiteral(R"(^{DAY_REG}/{MONTH_D_REG}/{YEAR_4_REG}\s+{HOUR_REG}\.{MINUTE_REG}$)")}, // 78
    {QStringLiteral("yyyy_mm_dd_hh24:mi:ss"), QStringLiteral(R"(^{YEAR_4_REG}_{MONTH_D_REG}_{DAY_REG}_{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}$)")}, // 79
    {QStringLiteral("yyyy_mm_dd hh24:mi:ss"), QStringLiteral(R"(^{YEAR_4_REG}_{MONTH_D_REG}_{DAY_REG}\s+{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}$)")}, // 80
    {QStringLiteral("yyyy_mm_dd hh24_mi_ss"), QStringLiteral(R"(^{YEAR_4_REG}_{MONTH_D_REG}_{DAY_REG}\s+{HOUR_REG}_{MINUTE_REG}_{SECOND_REG}$)")}, // 81
    {QStringLiteral("yyyy:mm:dd"), QStringLiteral(R"(^{YEAR_4_REG}:{MONTH_D_REG}:{DAY_REG}$)")}, // 82
    {QStringLiteral("yyyy:mm:dd hh24:mi:ss"), QStringLiteral(R"(^{YEAR_4_REG}:{MONTH_D_REG}:{DAY_REG}\s+{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}$)")}, // 83
    {QStringLiteral("yyyy:mm:dd hh24:mi:ssTZR"), QStringLiteral(R"(^{YEAR_4_REG}:{MONTH_D_REG}:{DAY_REG}\s+{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}{TZ_REG}$)")}, // 84
    {QStringLiteral("yyyy-mm-dd hh24:mi:ss UTC"), QStringLiteral(R"(^{YEAR_4_REG}-{MONTH_D_REG}-{DAY_REG}\s+{HOUR_REG}:{MINUTE_REG}:{SECOND_REG}\s+(UTC)$)")}, // 85
    {QStringLiteral("Excel Time"), QStringLiteral(R"(^0\.(\d*)$)")}, // 86
    {QStringLiteral("Excel Date"), QStringLiteral(R"(^(\d{1,5})$)")}, // 87
    {QStringLiteral("Excel DateTime"), QStringLiteral(R"(^(\d{1,5})\.(\d*)$)")}, // 88
    };
}

// The white-space characters of the engine's \s (no Unicode properties).
bool IsPatternSpace(QChar c)
{
    const char16_t u = c.unicode();
    // These are the blank, then tab, line feed, vertical tab, form feed and carriage return
    // (U+0009 to U+000D).
    return u == ' ' || (u >= '\t' && u <= '\r');
}

bool HasLongSpaceRun(const QString &text)
{
    int run = 0;
    for (QChar c : text) {
        // The run counts consecutive white-space characters and restarts at any other character.
        // Example: "MAY   17" reaches 3 at its third blank and returns true.
        run = IsPatternSpace(c) ? run + 1 : 0;
        if (run > 2)
            return true;
    }
    return false;
}

// Patterns such as "\s+{MONTH_W_REG}\s+" backtrack quadratically over a long
// run of blanks. No pattern tells a run of two white-space characters from a
// longer one (white space is only ever matched by "\s+" next to items that
// cannot match it), so shortening each run to its first two characters
// keeps every result and bounds the work.
QString ShortenSpaceRuns(const QString &text)
{
    QString result;
    // The result is never longer than the text.
    result.reserve(text.size());
    int run = 0;
    for (QChar c : text) {
        run = IsPatternSpace(c) ? run + 1 : 0;
        // Example: three blanks between MAY and 17 become two, and every other character is kept.
        if (run <= 2)
            result.append(c);
    }
    return result;
}

// The groups of the row patterns only delimit alternatives; inside the
// combined pattern they need not capture, which keeps the match data small
// (one group per row instead of six hundred). The patterns have no escaped
// parentheses and no "(?" constructs, so every "(" opens a plain group.
QString WithoutCaptures(const QString &pattern)
{
    QString result = pattern;
    // Example: "(GMT)" becomes "(?:GMT)" and "(\d{2})" becomes "(?:\d{2})".
    return result.replace(QLatin1Char('('), QLatin1String("(?:"));
}

// The characters that decide which rows can match at all. A row whose
// pattern needs one of them outside its building blocks and groups, and not
// made optional, cannot match a text without it. The values are upper-cased
// before matching, and the patterns match case-sensitively.
constexpr char KeyCharacters[] = {'/', '-', ':', '.', ',', '_', 'T', 'Z'};
constexpr int KeyCharacterCount = int(sizeof(KeyCharacters));
// "\s+" outside a group: one white-space character at least.
constexpr int BlankBit = 1 << KeyCharacterCount;
// The eight key characters take bits 0 to 7 in array order and the blank takes bit 8. A set of
// keys therefore fits in nine bits, which gives 512 possible values.
constexpr int KeyBitCount = KeyCharacterCount + 1;

// Lower-case t and z get no bit; KeysOf reads upper-cased text, where they cannot occur.
int KeyCharacterBit(QChar c)
{
    for (int i = 0; i < KeyCharacterCount; ++i)
        if (c == QLatin1Char(KeyCharacters[i]))
            return 1 << i;
    return 0;
}

// Wider than the engine's white space on purpose: a wrong "yes" only keeps a
// row that cannot match.
bool MayBePatternSpace(QChar c)
{
    return IsPatternSpace(c) || c.unicode() == 0x85 || c.unicode() == 0xA0;
}

// A pattern item counts as optional when followed by ?, * or a counted {n...}. A counted repeat is
// treated as optional whatever its count, which can only drop a requirement. A + is not optional,
// since it still needs one occurrence, and the end of the template means no quantifier.
bool IsQuantified(const QString &patternTemplate, qsizetype at)
{
    if (at >= patternTemplate.size())
        return false;
    const QChar c = patternTemplate.at(at);
    return c == QLatin1Char('?') || c == QLatin1Char('*')
        || (c == QLatin1Char('{') && at + 1 < patternTemplate.size() && patternTemplate.at(at + 1).isDigit());
}

// The key characters a row's template needs; none when the template has
// an alternation of its own, whose branches need not share them.
int RequiredKeys(const QString &patternTemplate)
{
    // Walks the template one item at a time, with depth counting open groups. Only items at depth
    // 0 add requirements, because what sits inside a group may be optional.
    int required = 0;
    int depth = 0;
    qsizetype i = 0;
    while (i < patternTemplate.size()) {
        const QChar c = patternTemplate.at(i);
        // A brace not followed by a digit opens a building block such as {DAY_REG}. The whole
        // block is skipped, so nothing it matches counts as required. A brace before a digit is a
        // repeat count and goes to the last branch, where it adds nothing.
        if (c == QLatin1Char('{') && !patternTemplate.at(i + 1).isDigit()) {
            i = patternTemplate.indexOf(QLatin1Char('}'), i) + 1;
        } else if (c == QLatin1Char('[')) {
            // A character class is skipped whole. The search for its closing bracket starts past
            // the first character inside, so a class that begins with "]" is not cut short.
            i = patternTemplate.indexOf(QLatin1Char(']'), i + 2) + 1;
        } else if (c == QLatin1Char('\\')) {
            const QChar escaped = patternTemplate.at(i + 1);
            // An escape adds a requirement only for \. (a literal dot) and \s; escapes such as \d
            // or \w stand for many characters and add nothing. Example: "\s+" sets the blank bit,
            // while "\s*" would not.
            if (depth == 0 && !IsQuantified(patternTemplate, i + 2)) {
                if (escaped == QLatin1Char('.'))
                    required |= KeyCharacterBit(escaped);
                else if (escaped == QLatin1Char('s'))
                    required |= BlankBit;
            }
            i += 2;
        } else {
            if (c == QLatin1Char('('))
                ++depth;
            else if (c == QLatin1Char(')'))
                --depth;
            else if (c == QLatin1Char('|') && depth == 0)
                return 0;
            else if (depth == 0 && c != QLatin1Char('.') && !IsQuantified(patternTemplate, i + 1))
                required |= KeyCharacterBit(c);
            ++i;
        }
        // An unclosed block or class makes indexOf return -1, so i becomes 0. The row then
        // requires nothing and stays a candidate for every text.
        if (i <= 0)
            return 0;
    }
    // Example: the "yyyy-mm-dd hh24:mi:ss" row requires "-", ":" and the blank bit.
    return required;
}

int KeysOf(const QString &text)
{
    int present = 0;
    // Digits and letters other than T and Z set nothing. Example: "2023-05-17T08:30:00Z" sets the
    // bits of "-", ":", "T" and "Z".
    for (const QChar c : text)
        present |= MayBePatternSpace(c) ? BlankBit : KeyCharacterBit(c);
    return present;
}

} // namespace

// Holds everything detection needs that does not depend on the value. It is built once, and its
// per-row lists share one index.
struct TDateFormatDetector::TDetectionTable
{
    // The rows that a text with some key characters can match, in table
    // order, and their alternation: row Rows[i] is capture group i + 1.
    struct TCandidates
    {
        // Guards the one-time build of Rows and Combined, so detectors that reach the same key set
        // at once build it only once.
        std::once_flag Built;
        QList<qsizetype> Rows;
        QRegularExpression Combined;
    };

    // Per row, in table order: the format name and the expanded pattern.
    QList<TDateFormatEntry> Entries;
    // Per row: the expanded pattern with its own groups made non-capturing, wrapped in one
    // capturing group of its own.
    QStringList Alternatives;
    // Per row: the key bits RequiredKeys found in the unexpanded template.
    QList<int> Required;
    // Holds one slot per possible key set, indexed by the nine-bit value of KeysOf. It is mutable
    // because CandidatesFor fills it from const methods.
    mutable std::array<TCandidates, 1 << KeyBitCount> ByKeys;
    // The rows of the standard forms: the date alone, with a time, and with
    // a fraction of each length (-1 where no row has that length).
    qsizetype DateRow = -1;
    qsizetype DateTimeRow = -1;
    // Indexed by the number of fraction digits, where index 0 stays -1. With this table, digit
    // counts 1, 2, 3, 6, 7 and 9 find a row, while 4, 5 and 8 stay -1.
    std::array<qsizetype, 10> FractionRows{};

    TDetectionTable()
    {
        for (const TDateFormatEntry &row : PatternTemplates()) {
            // RequiredKeys reads the template rather than the expansion, so what a placeholder
            // expands to never counts as required.
            const QString pattern = DatePatternBlocks::Expand(row.Pattern);
            Entries.append({row.FormatName, pattern});
            Alternatives.append(QLatin1Char('(') + WithoutCaptures(pattern) + QLatin1Char(')'));
            Required.append(RequiredKeys(row.Pattern));
        }
        // These rows serve StandardFormRow's shortcut. A name not found in the table leaves -1,
        // which StandardFormRow returns as "no row".
        DateRow = RowOf(QStringLiteral("yyyy-mm-dd"));
        DateTimeRow = RowOf(QStringLiteral("yyyy-mm-dd hh24:mi:ss"));
        FractionRows.fill(-1);
        // Digit counts 1 to 9 each look up the name that ends in that many f.
        for (int digits = 1; digits < int(FractionRows.size()); ++digits)
            FractionRows[std::size_t(digits)] = RowOf(QStringLiteral("yyyy-mm-dd hh24:mi:ss.") + QString(digits, QLatin1Char('f')));
    }

    // Searches by exact format name and returns -1 when the name is absent; it is used only while
    // the table is built.
    qsizetype RowOf(const QString &formatName) const
    {
        for (qsizetype row = 0; row < Entries.size(); ++row)
            if (Entries.at(row).FormatName == formatName)
                return row;
        return -1;
    }

    // Built on first use: the dates of a table show only a few sets of key
    // characters.
    const TCandidates &CandidatesFor(int keys) const
    {
        // KeysOf gives at most 511, so the index stays within the 512 slots.
        TCandidates &candidates = ByKeys.at(std::size_t(keys));
        std::call_once(candidates.Built, [&] {
            QStringList alternatives;
            for (qsizetype row = 0; row < Entries.size(); ++row) {
                // A row is a candidate when every bit it requires is present in the text. Example:
                // "12/31/2023" sets only "/", so rows that need "-", ":" or a blank are left out.
                // Rows that require nothing, such as the bare-digit forms, stay.
                if ((Required.at(row) & ~keys) != 0)
                    continue;
                candidates.Rows.append(row);
                alternatives.append(Alternatives.at(row));
            }
            // The alternatives keep table order. Every alternative starts with ^, so matching
            // starts at position 0, where the engine tries the alternatives left to right and
            // takes the first that matches. Among the candidates, the earliest row therefore wins,
            // as in the table.
            candidates.Combined = QRegularExpression(QStringLiteral("(?:") + alternatives.join(QLatin1Char('|')) + QLatin1Char(')'));
            // Compiles the pattern now rather than at its first match.
            candidates.Combined.optimize();
        });
        return candidates;
    }
};

// Holds a reference to the shared table, so every detector sees the same candidate sets already
// built.
TDateFormatDetector::TDateFormatDetector()
    : m_table(SharedTable())
{
}

const TDateFormatDetector::TDetectionTable &TDateFormatDetector::SharedTable()
{
    // A function-local static: it is initialised once, on the first call, even when several
    // threads construct detectors at the same time.
    static const TDetectionTable table;
    return table;
}

const QList<TDateFormatEntry> &TDateFormatDetector::Entries() const
{
    return m_table.Entries;
}

QString TDateFormatDetector::NormalizedValue(const QString &value)
{
    // Upper-casing comes first, so the patterns' capital AM, T and Z can be matched
    // case-sensitively.
    QString normalized = value.trimmed().toUpper();
    normalized = TextQuotes::StripEnclosing(normalized, QLatin1Char('"'));
    normalized = TextQuotes::StripEnclosing(normalized, QLatin1Char('\''));
    // Checking first avoids building a copy for the usual text, which has no long blank runs.
    if (HasLongSpaceRun(normalized))
        normalized = ShortenSpaceRuns(normalized);
    return normalized;
}

namespace {

// Two ASCII digits at `at` as a number; -1 otherwise.
int TwoDigits(const QChar *text, qsizetype at)
{
    const char16_t tens = text[at].unicode();
    const char16_t units = text[at + 1].unicode();
    if (tens < u'0' || tens > u'9' || units < u'0' || units > u'9')
        return -1;
    // Reads text[at] and text[at + 1], so the caller must guarantee both exist. Example: "07"
    // gives 7, "7-" gives -1.
    return (tens - u'0') * 10 + (units - u'0');
}

bool AsciiDigits(const QChar *text, qsizetype from, qsizetype to)
{
    for (qsizetype i = from; i < to; ++i)
        if (text[i].unicode() < u'0' || text[i].unicode() > u'9')
            return false;
    return true;
}

// "yyyy-mm-dd" with the ranges of the month and day blocks (00-12, 00-31).
bool IsStandardDate(const QChar *text)
{
    // Reads positions 0 to 9, so the caller ensures at least ten characters. Example: "2023-13-01"
    // fails on month 13, while "2023-02-30" passes because only the ranges are checked.
    if (!AsciiDigits(text, 0, 4) || text[4] != QLatin1Char('-') || text[7] != QLatin1Char('-'))
        return false;
    const int month = TwoDigits(text, 5);
    const int day = TwoDigits(text, 8);
    return month >= 0 && month <= 12 && day >= 0 && day <= 31;
}

// " hh:mi:ss" with the ranges of the hour, minute and second blocks
// (00-24, 00-59, 00-59).
bool IsStandardTime(const QChar *text)
{
    // Reads positions 0 to 8 of the text that follows the date. Example: " 24:00:00" passes, "
    // 08:60:00" fails on the minute.
    if (text[0] != QLatin1Char(' ') || text[3] != QLatin1Char(':') || text[6] != QLatin1Char(':'))
        return false;
    const int hour = TwoDigits(text, 1);
    const int minute = TwoDigits(text, 4);
    const int second = TwoDigits(text, 7);
    return hour >= 0 && hour <= 24 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
}

} // namespace

// Checks the raw value, with no trimming or upper-casing, for yyyy-mm-dd, optionally followed by "
// hh:mi:ss" and ".digits". It returns that form's row without running the regular expression, and
// -1 sends the value to the general path.
qsizetype TDateFormatDetector::StandardFormRow(const QString &value) const
{
    constexpr qsizetype DateLength = 10;
    constexpr qsizetype DateTimeLength = 19;
    const qsizetype length = value.size();
    const QChar *text = value.constData();
    if (length < DateLength || !IsStandardDate(text))
        return -1;
    if (length == DateLength)
        return m_table.DateRow;
    // Lengths 11 to 18, and a date followed by anything but a standard time, go to the general
    // path.
    if (length < DateTimeLength || !IsStandardTime(text + DateLength))
        return -1;
    if (length == DateTimeLength)
        return m_table.DateTimeRow;
    // Example: "2023-05-17 08:30:00.123" has length 23, so 23 - 19 - 1 = 3 digits follow the dot.
    const qsizetype digits = length - DateTimeLength - 1;
    // A trailing dot with no digits, or ten or more digits, falls back to the general path.
    if (text[DateTimeLength] != QLatin1Char('.') || digits < 1 || digits >= qsizetype(m_table.FractionRows.size())
        || !AsciiDigits(text, DateTimeLength + 1, length))
        return -1;
    // For 4, 5 or 8 digits the slot holds -1, so such a value also goes to the general path.
    return m_table.FractionRows[std::size_t(digits)];
}

// Stricter than StandardFormRow: the date must exist in the calendar, and any hour must be 00 to
// 23. Example: "2023-02-30" and "2023-05-17 24:00:00" both have a standard-form row but fail here.
bool TDateFormatDetector::IsRealStandardForm(const QString &value) const
{
    if (StandardFormRow(value) < 0)
        return false;
    const QChar *text = value.constData();
    // Positions 0 to 3 were already checked as digits. Example: "2023" gives 20 * 100 + 23 = 2023.
    const int year = TwoDigits(text, 0) * 100 + TwoDigits(text, 2);
    // The calendar check also rejects month 00 and day 00, which the range checks let through.
    if (!QDate::isValid(year, TwoDigits(text, 5), TwoDigits(text, 8)))
        return false;
    // A date alone has length 10. Otherwise positions 11 and 12 hold the hour, which the standard
    // check allowed up to 24.
    return value.size() == 10 || TwoDigits(text, 11) <= 23;
}

QString TDateFormatDetector::DetectFormat(const QString &value) const
{
    const qsizetype standardRow = StandardFormRow(value);
    // The shortcut answers the common ISO forms without normalising the value or running any
    // expression.
    if (standardRow >= 0)
        return m_table.Entries.at(standardRow).FormatName;
    const QString normalized = NormalizedValue(value);
    const TDetectionTable::TCandidates &candidates = m_table.CandidatesFor(KeysOf(normalized));
    // With no candidate rows, no expression runs and the value is reported as not detectable.
    if (candidates.Rows.isEmpty())
        return DateFormatNames::CannotDetect();
    const QRegularExpressionMatch match = candidates.Combined.match(normalized);
    if (!match.hasMatch())
        return DateFormatNames::CannotDetect();
    // Group i + 1 belongs to candidate row Rows[i]. Only the alternative that matched has a start
    // at 0 or later; every other group reports -1.
    for (qsizetype i = 0; i < candidates.Rows.size(); ++i)
        if (match.capturedStart(int(i) + 1) >= 0)
            return m_table.Entries.at(candidates.Rows.at(i)).FormatName;
    return DateFormatNames::CannotDetect();
}
