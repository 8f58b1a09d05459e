/*
 * Reads a date text against a compiled mask, one element at a time, with a cursor over the trimmed
 * text, and gathers the year, month, day, time fields and AM/PM into a TParts record. Each element
 * either consumes its text or returns a Failure that names the value, the mask and the reason, and
 * nothing is ever backtracked. After the last element only the end of the text may remain. IsoOf
 * then checks the gathered values and writes them in ISO form through a fixed-size buffer.
 */
#include "formats/DateMaskReader.h"

#include "formats/CompiledDateMask.h"

#include <QDate>
#include <QStringList>
#include <algorithm>

namespace DateMaskReader {

namespace {

// A value of -1 marks a field the mask did not read. IsoOf fills in a missing month or day with 1
// and a missing time field with 0, but fails a date that has no year. Fraction is a view into the
// caller's value, so it is valid only while that value lives.
struct TParts
{
    int Year = -1;
    int Month = -1;
    int Day = -1;
    int Hour = -1;
    int Minute = -1;
    int Second = -1;
    QStringView Fraction;
    int AmPm = 0; // 0 none, 1 AM, 2 PM
    // Set once any hh code is read, even if an hh24 comes later. Without an AM/PM it only enters
    // the 12-hour branch of IsoOf, and the hour is kept as it was read.
    bool TwelveHour = false;
};

// A forward-only position over the text. The reading methods advance past whatever they consume.
// Peek returns a null QChar at the end, so every comparison made there fails instead of reading
// out of range.
class TCursor
{
public:
    explicit TCursor(QStringView text) : m_text(text) {}

    bool AtEnd() const { return m_pos >= m_text.size(); }
    QChar Peek() const { return AtEnd() ? QChar() : m_text.at(m_pos); }
    void Skip() { ++m_pos; }

    // minDigits..maxDigits digits; -1 when there are fewer than minDigits.
    int Number(int minDigits, int maxDigits)
    {
        int value = 0;
        int count = 0;
        while (count < maxDigits && !AtEnd() && Peek().isDigit()) {
            const char16_t c = Peek().unicode();
            // isDigit also accepts non-ASCII decimal digits. ASCII digits are converted directly
            // and the others go through digitValue.
            value = value * 10 + (c >= u'0' && c <= u'9' ? c - u'0' : Peek().digitValue());
            ++m_pos;
            ++count;
        }
        // Reads greedily and returns -1 when too few digits were read, but the cursor has already
        // moved past them. Number(0, 2) never fails and gives 0 when there are no digits.
        return count < minDigits ? -1 : value;
    }

    // Gives the digits as a view, with no value. A longer run leaves its remaining digits for the
    // next element, so ten digits read with a limit of 9 leave one digit unread.
    QStringView Digits(int maxDigits)
    {
        const qsizetype start = m_pos;
        while (m_pos - start < maxDigits && !AtEnd() && Peek().isDigit())
            ++m_pos;
        return m_text.mid(start, m_pos - start);
    }

    // isLetter accepts letters of any script. The view may be empty.
    QStringView Letters()
    {
        const qsizetype start = m_pos;
        while (!AtEnd() && Peek().isLetter())
            ++m_pos;
        return m_text.mid(start, m_pos - start);
    }

    // The count lets callers require at least one blank.
    int Blanks()
    {
        int count = 0;
        while (!AtEnd() && Peek().isSpace()) {
            ++m_pos;
            ++count;
        }
        return count;
    }

private:
    QStringView m_text;
    qsizetype m_pos = 0;
};

bool IsAscii(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// Plain ASCII names (nearly all) are compared without a lower-cased copy;
// other letters go through the full case mapping.
int MonthOfName(QStringView name)
{
    static const QStringList months = {"january", "february", "march",     "april",   "may",      "june",
                                       "july",    "august",   "september", "october", "november", "december"};
    // For ASCII text the name itself is compared without case. Any other text is lowered into a
    // copy and compared with case.
    const QString lower = IsAscii(name) ? QString() : name.toString().toLower();
    const QStringView lowerName = IsAscii(name) ? name : QStringView(lower);
    const Qt::CaseSensitivity sensitivity = IsAscii(name) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    // Fewer than three letters never match, so "ma" cannot pick between March and May. Three
    // letters are enough to tell the twelve English names apart.
    if (lowerName.size() < 3)
        return -1;
    const bool sept = lowerName.compare(QLatin1String("sept"), sensitivity) == 0;
    for (int i = 0; i < months.size(); ++i) {
        // The name must be a prefix of the full month name: "mar", "Marc" and "MARCH" give 3.
        // "marz" and "Septembre" give -1.
        if (QStringView(months.at(i)).startsWith(lowerName, sensitivity) || (sept && i == 8))
            return i + 1;
    }
    return -1;
}

// 1 for AM, 2 for PM, 0 for anything else.
int AmPmOf(QStringView marker)
{
    const QString upper = IsAscii(marker) ? QString() : marker.toString().toUpper();
    const QStringView text = IsAscii(marker) ? marker : QStringView(upper);
    const Qt::CaseSensitivity sensitivity = IsAscii(marker) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    // The same ASCII handling as MonthOfName. "am", "A", "pm" and "p" are accepted in any case.
    if (text.compare(QLatin1String("AM"), sensitivity) == 0 || text.compare(QLatin1String("A"), sensitivity) == 0)
        return 1;
    if (text.compare(QLatin1String("PM"), sensitivity) == 0 || text.compare(QLatin1String("P"), sensitivity) == 0)
        return 2;
    return 0;
}

// The zone after a time: "Z", "UTC", "GMT", "+hh", "+hh:mm", "+hhmm", a name
// followed by an offset, or nothing at the end of the text.
bool SkipZone(TCursor &cursor)
{
    if (cursor.AtEnd())
        return true;
    // A letter run at the very end is accepted on its own, as with "Z" or "UTC".
    const QStringView name = cursor.Letters();
    if (!name.isEmpty() && cursor.AtEnd())
        return true;
    // If no sign follows, an existing name is accepted and the rest of the text is left for later
    // elements. With neither a name nor a sign, the zone fails.
    if (cursor.Peek() != QLatin1Char('+') && cursor.Peek() != QLatin1Char('-'))
        return !name.isEmpty();
    cursor.Skip();
    // "+0530" reads the hour "05" here and the minutes "30" below. "+5" is also accepted, because
    // the minutes are optional and their count is not checked. A sign with no digit after it
    // fails.
    if (cursor.Number(1, 2) < 0)
        return false;
    if (cursor.Peek() == QLatin1Char(':'))
        cursor.Skip();
    cursor.Number(0, 2);
    return true;
}

TResult Failure(const QString &value, const QString &mask, const QString &why)
{
    TResult result;
    result.Error = QStringLiteral("'%1' is not a date of the format '%2': %3").arg(value, mask, why);
    return result;
}

// The ISO text is built in a buffer: it is made for every date value
// written. Years have at most four digits, a fraction at most nine.
class TIsoBuffer
{
public:
    // value in at least `width` decimal digits, zero-padded; value >= 0.
    void AppendPadded(int value, int width)
    {
        // Twelve slots hold every digit of a non-negative int.
        char16_t digits[12];
        int count = 0;
        do {
            digits[count++] = char16_t(u'0' + value % 10);
            value /= 10;
        } while (value > 0);
        // Only pads the value. A value wider than the given width is written in full and never
        // cut.
        for (int i = count; i < width; ++i)
            m_text[m_size++] = u'0';
        while (count > 0)
            m_text[m_size++] = digits[--count];
    }
    void Append(char16_t c) { m_text[m_size++] = c; }
    void Append(QStringView text)
    {
        for (const QChar c : text)
            m_text[m_size++] = c.unicode();
    }
    bool IsEmpty() const { return m_size == 0; }
    // The text itself when it reads the same, which spares a copy.
    QString Text(const QString &same) const
    {
        const QStringView built(m_text, m_size);
        // If the value was already ISO, such as "2020-03-10", the value itself is returned. A
        // value with blanks around it never compares equal, so the built text is copied.
        return built == same ? same : built.toString();
    }

private:
    // Append does not check the size, so the writers must stay within 48. A year is at most four
    // digits (the two-digit pivot gives at most 1999), so the longest text is "yyyy-mm-dd
    // hh:mi:ss." followed by nine fraction digits, which is 29 characters.
    char16_t m_text[48];
    qsizetype m_size = 0;
};

TResult IsoOf(const QString &value, const QString &mask, const TParts &parts)
{
    const bool hasDate = parts.Year >= 0 || parts.Month >= 0 || parts.Day >= 0;
    const bool hasTime = parts.Hour >= 0 || parts.Minute >= 0 || parts.Second >= 0;
    if (!hasDate && !hasTime)
        return Failure(value, mask, QStringLiteral("the format has no date or time codes"));
    TIsoBuffer iso;
    if (hasDate) {
        const int year = parts.Year;
        // A mask of only "yyyy" turns "2020" into "2020-01-01". A mask with a month and day but no
        // year fails with "no such day".
        const int month = parts.Month < 0 ? 1 : parts.Month;
        const int day = parts.Day < 0 ? 1 : parts.Day;
        // QDate rejects a month or day of 0 and days that do not exist, such as 2021-02-29.
        if (year < 0 || !QDate(year, month, day).isValid())
            return Failure(value, mask, QStringLiteral("no such day"));
        iso.AppendPadded(year, 4);
        iso.Append(u'-');
        iso.AppendPadded(month, 2);
        iso.Append(u'-');
        iso.AppendPadded(day, 2);
    }
    if (hasTime) {
        int hour = parts.Hour < 0 ? 0 : parts.Hour;
        // With an AM/PM, "12 AM" becomes 0, "12 PM" stays 12 and "3 PM" becomes 15, while "13 PM"
        // fails. Without one, the hour stays as read and only the check against 23 below applies.
        if (parts.TwelveHour || parts.AmPm != 0) {
            if (parts.AmPm != 0 && (hour < 1 || hour > 12))
                return Failure(value, mask, QStringLiteral("no such hour"));
            if (parts.AmPm == 2 && hour < 12)
                hour += 12;
            else if (parts.AmPm == 1 && hour == 12)
                hour = 0;
        }
        const int minute = parts.Minute < 0 ? 0 : parts.Minute;
        const int second = parts.Second < 0 ? 0 : parts.Second;
        if (hour > 23 || minute > 59 || second > 59)
            return Failure(value, mask, QStringLiteral("no such time"));
        // The blank separates the time from the date only when a date was written.
        if (!iso.IsEmpty())
            iso.Append(u' ');
        iso.AppendPadded(hour, 2);
        iso.Append(u':');
        iso.AppendPadded(minute, 2);
        iso.Append(u':');
        iso.AppendPadded(second, 2);
        // Fraction digits are copied as read, neither rounded nor padded, so ".5" stays ".5".
        if (!parts.Fraction.isEmpty()) {
            iso.Append(u'.');
            iso.Append(parts.Fraction);
        }
    }
    TResult result;
    result.Ok = true;
    result.Iso = iso.Text(value);
    return result;
}

} // namespace

bool HasDatePart(const QString &mask)
{
    // These are plain substring tests on the lowered mask, so they also match inside quoted text.
    const QString lower = mask.toLower();
    return lower.contains(QLatin1String("yy")) || lower.contains(QLatin1String("dd"))
        || lower.contains(QLatin1String("mon")) || lower.contains(QLatin1String("mm"));
}

bool HasTimePart(const QString &mask)
{
    const QString lower = mask.toLower();
    return lower.contains(QLatin1String("hh")) || lower.contains(QLatin1String("mi"))
        || lower.contains(QLatin1String("ss"));
}

TResult Read(const QString &value, const QString &mask)
{
    return Read(value, TCompiledDateMask::Of(mask));
}

TResult Read(const QString &value, const TCompiledDateMask &compiled)
{
    using TCode = TCompiledDateMask::TCode;
    const QString &mask = compiled.Mask();
    TParts parts;
    // Blanks around the value are ignored. Failure messages and Text still use the untrimmed
    // value.
    TCursor in(QStringView(value).trimmed());
    for (const TCompiledDateMask::TElement &element : compiled.Elements()) {
        switch (element.Code) {
        case TCode::Year4:
            parts.Year = in.Number(4, 4);
            if (parts.Year < 0)
                return Failure(value, mask, QStringLiteral("no four-digit year"));
            break;
        case TCode::Year2: {
            const int year = in.Number(2, 2);
            if (year < 0)
                return Failure(value, mask, QStringLiteral("no two-digit year"));
            // The pivot is 50: "49" gives 2049 and "50" gives 1950.
            parts.Year = year < 50 ? 2000 + year : 1900 + year;
            break;
        }
        case TCode::MonthName:
            // Takes the whole letter run, so "March10" reads "March" and stops at the digits.
            parts.Month = MonthOfName(in.Letters());
            if (parts.Month < 0)
                return Failure(value, mask, QStringLiteral("no month name"));
            break;
        case TCode::Month:
            parts.Month = in.Number(1, 2);
            if (parts.Month < 0)
                return Failure(value, mask, QStringLiteral("no month"));
            break;
        case TCode::DayName:
            // Any letters are accepted here, and they are never checked against the date.
            if (in.Letters().isEmpty())
                return Failure(value, mask, QStringLiteral("no day name"));
            break;
        case TCode::Day:
            parts.Day = in.Number(1, 2);
            if (parts.Day < 0)
                return Failure(value, mask, QStringLiteral("no day"));
            break;
        case TCode::Hour24:
        case TCode::Hour12:
            // The hour is read greedily. With "hh24mi", "1230" gives 12 and 30, but "930" gives
            // the hour 93 and the minute 0, which later fails with "no such time".
            parts.Hour = in.Number(1, 2);
            parts.TwelveHour = parts.TwelveHour || element.Code == TCode::Hour12;
            if (parts.Hour < 0)
                return Failure(value, mask, QStringLiteral("no hour"));
            break;
        case TCode::Minute:
            parts.Minute = in.Number(1, 2);
            if (parts.Minute < 0)
                return Failure(value, mask, QStringLiteral("no minute"));
            break;
        case TCode::Second:
            parts.Second = in.Number(1, 2);
            if (parts.Second < 0)
                return Failure(value, mask, QStringLiteral("no second"));
            break;
        case TCode::Fraction:
            // At most nine digits are read, however many f the mask has.
            parts.Fraction = in.Digits(9);
            if (parts.Fraction.isEmpty())
                return Failure(value, mask, QStringLiteral("no fraction of a second"));
            break;
        case TCode::AmPm:
            // The blanks before AM/PM are optional, so "10:30PM" and "10:30 PM" both fit
            // "hh:miAM".
            in.Blanks();
            parts.AmPm = AmPmOf(in.Letters());
            if (parts.AmPm == 0)
                return Failure(value, mask, QStringLiteral("no AM/PM"));
            break;
        case TCode::Zone:
            in.Blanks();
            if (!SkipZone(in))
                return Failure(value, mask, QStringLiteral("no time zone"));
            break;
        case TCode::Quoted:
            // Matches without case, one character at a time. Running out of text fails because of
            // the null Peek.
            for (const QChar c : element.Text) {
                if (in.Peek().toLower() != c.toLower())
                    return Failure(value, mask, QStringLiteral("\"%1\" expected").arg(element.Text));
                in.Skip();
            }
            break;
        case TCode::Blanks:
            if (in.Blanks() == 0)
                return Failure(value, mask, QStringLiteral("a blank expected"));
            break;
        case TCode::TOrBlank:
            if (in.Peek() == QLatin1Char('T') || in.Peek() == QLatin1Char('t'))
                in.Skip();
            else if (in.Blanks() == 0)
                return Failure(value, mask, QStringLiteral("\"T\" expected"));
            break;
        case TCode::Character:
            // Compares exactly, with case, against the first character of the element.
            if (in.Peek() != element.Text.at(0))
                return Failure(value, mask, QStringLiteral("\"%1\" expected").arg(element.Text));
            in.Skip();
            break;
        }
    }
    in.Blanks();
    // Unread text fails, so "10/03/2020 12:00" does not fit "dd/mm/yyyy".
    if (!in.AtEnd())
        return Failure(value, mask, QStringLiteral("text after the date"));
    return IsoOf(value, mask, parts);
}

} // namespace DateMaskReader
