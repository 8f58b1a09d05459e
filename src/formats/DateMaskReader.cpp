#include "formats/DateMaskReader.h"

#include <QDate>
#include <QStringList>

namespace DateMaskReader {

namespace {

struct TParts
{
    int Year = -1;
    int Month = -1;
    int Day = -1;
    int Hour = -1;
    int Minute = -1;
    int Second = -1;
    QString Fraction;
    int AmPm = 0; // 0 none, 1 AM, 2 PM
    bool TwelveHour = false;
};

class TCursor
{
public:
    explicit TCursor(const QString &text) : m_text(text) {}

    bool AtEnd() const { return m_pos >= m_text.size(); }
    QChar Peek() const { return AtEnd() ? QChar() : m_text.at(m_pos); }
    void Skip() { ++m_pos; }

    // minDigits..maxDigits digits; -1 when there are fewer than minDigits.
    int Number(int minDigits, int maxDigits)
    {
        int value = 0;
        int count = 0;
        while (count < maxDigits && !AtEnd() && Peek().isDigit()) {
            value = value * 10 + Peek().digitValue();
            ++m_pos;
            ++count;
        }
        return count < minDigits ? -1 : value;
    }

    QString Digits(int maxDigits)
    {
        const qsizetype start = m_pos;
        while (m_pos - start < maxDigits && !AtEnd() && Peek().isDigit())
            ++m_pos;
        return m_text.mid(start, m_pos - start);
    }

    QString Letters()
    {
        const qsizetype start = m_pos;
        while (!AtEnd() && Peek().isLetter())
            ++m_pos;
        return m_text.mid(start, m_pos - start);
    }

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
    const QString &m_text;
    qsizetype m_pos = 0;
};

int MonthOfName(const QString &name)
{
    static const QStringList months = {"january", "february", "march",     "april",   "may",      "june",
                                       "july",    "august",   "september", "october", "november", "december"};
    const QString lower = name.toLower();
    if (lower.size() < 3)
        return -1;
    for (int i = 0; i < months.size(); ++i) {
        if (months.at(i).startsWith(lower) || (lower == QLatin1String("sept") && i == 8))
            return i + 1;
    }
    return -1;
}

// The zone after a time: "Z", "UTC", "GMT", "+hh", "+hh:mm", "+hhmm", a name
// followed by an offset, or nothing at the end of the text.
bool SkipZone(TCursor &cursor)
{
    if (cursor.AtEnd())
        return true;
    const QString name = cursor.Letters();
    if (!name.isEmpty() && cursor.AtEnd())
        return true;
    if (cursor.Peek() != QLatin1Char('+') && cursor.Peek() != QLatin1Char('-'))
        return !name.isEmpty();
    cursor.Skip();
    if (cursor.Number(1, 2) < 0)
        return false;
    if (cursor.Peek() == QLatin1Char(':'))
        cursor.Skip();
    cursor.Number(0, 2);
    return true;
}

bool StartsWithCode(const QString &mask, qsizetype at, const char *code)
{
    return mask.mid(at, qsizetype(qstrlen(code))).compare(QLatin1String(code), Qt::CaseInsensitive) == 0;
}

TResult Failure(const QString &value, const QString &mask, const QString &why)
{
    TResult result;
    result.Error = QStringLiteral("'%1' is not a date of the format '%2': %3").arg(value, mask, why);
    return result;
}

QString Two(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

bool HasDatePart(const QString &mask)
{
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
    TParts parts;
    const QString text = value.trimmed();
    TCursor in(text);
    qsizetype i = 0;
    while (i < mask.size()) {
        if (StartsWithCode(mask, i, "yyyy")) {
            parts.Year = in.Number(4, 4);
            if (parts.Year < 0)
                return Failure(value, mask, QStringLiteral("no four-digit year"));
            i += 4;
        } else if (StartsWithCode(mask, i, "yy")) {
            const int year = in.Number(2, 2);
            if (year < 0)
                return Failure(value, mask, QStringLiteral("no two-digit year"));
            parts.Year = year < 50 ? 2000 + year : 1900 + year;
            i += 2;
        } else if (StartsWithCode(mask, i, "mon")) {
            parts.Month = MonthOfName(in.Letters());
            if (parts.Month < 0)
                return Failure(value, mask, QStringLiteral("no month name"));
            i += 3;
        } else if (StartsWithCode(mask, i, "mm")) {
            parts.Month = in.Number(1, 2);
            if (parts.Month < 0)
                return Failure(value, mask, QStringLiteral("no month"));
            i += 2;
        } else if (StartsWithCode(mask, i, "dy")) {
            if (in.Letters().isEmpty())
                return Failure(value, mask, QStringLiteral("no day name"));
            i += 2;
        } else if (StartsWithCode(mask, i, "dd")) {
            parts.Day = in.Number(1, 2);
            if (parts.Day < 0)
                return Failure(value, mask, QStringLiteral("no day"));
            i += 2;
        } else if (StartsWithCode(mask, i, "hh24")) {
            parts.Hour = in.Number(1, 2);
            if (parts.Hour < 0)
                return Failure(value, mask, QStringLiteral("no hour"));
            i += 4;
        } else if (StartsWithCode(mask, i, "hh")) {
            parts.Hour = in.Number(1, 2);
            parts.TwelveHour = true;
            if (parts.Hour < 0)
                return Failure(value, mask, QStringLiteral("no hour"));
            i += 2;
        } else if (StartsWithCode(mask, i, "mi")) {
            parts.Minute = in.Number(1, 2);
            if (parts.Minute < 0)
                return Failure(value, mask, QStringLiteral("no minute"));
            i += 2;
        } else if (StartsWithCode(mask, i, "ss")) {
            parts.Second = in.Number(1, 2);
            if (parts.Second < 0)
                return Failure(value, mask, QStringLiteral("no second"));
            i += 2;
        } else if (mask.at(i) == QLatin1Char('f') || mask.at(i) == QLatin1Char('F')) {
            qsizetype run = 0;
            while (i + run < mask.size() && mask.at(i + run).toLower() == QLatin1Char('f'))
                ++run;
            parts.Fraction = in.Digits(9);
            if (parts.Fraction.isEmpty())
                return Failure(value, mask, QStringLiteral("no fraction of a second"));
            i += run;
        } else if (StartsWithCode(mask, i, "am") || StartsWithCode(mask, i, "pm")) {
            in.Blanks();
            const QString marker = in.Letters().toUpper();
            if (marker == QLatin1String("AM") || marker == QLatin1String("A"))
                parts.AmPm = 1;
            else if (marker == QLatin1String("PM") || marker == QLatin1String("P"))
                parts.AmPm = 2;
            else
                return Failure(value, mask, QStringLiteral("no AM/PM"));
            i += 2;
        } else if (StartsWithCode(mask, i, "tzr")) {
            in.Blanks();
            if (!SkipZone(in))
                return Failure(value, mask, QStringLiteral("no time zone"));
            i += 3;
        } else if (mask.at(i) == QLatin1Char('"')) {
            const qsizetype close = mask.indexOf(QLatin1Char('"'), i + 1);
            const QString literal = close < 0 ? mask.mid(i + 1) : mask.mid(i + 1, close - i - 1);
            for (const QChar c : literal) {
                if (in.Peek().toLower() != c.toLower())
                    return Failure(value, mask, QStringLiteral("\"%1\" expected").arg(literal));
                in.Skip();
            }
            i = close < 0 ? mask.size() : close + 1;
        } else if (mask.at(i).isSpace()) {
            if (in.Blanks() == 0)
                return Failure(value, mask, QStringLiteral("a blank expected"));
            while (i < mask.size() && mask.at(i).isSpace())
                ++i;
        } else if (mask.at(i) == QLatin1Char('T')) {
            if (in.Peek() == QLatin1Char('T') || in.Peek() == QLatin1Char('t'))
                in.Skip();
            else if (in.Blanks() == 0)
                return Failure(value, mask, QStringLiteral("\"T\" expected"));
            ++i;
        } else {
            if (in.Peek() != mask.at(i))
                return Failure(value, mask, QStringLiteral("\"%1\" expected").arg(mask.at(i)));
            in.Skip();
            ++i;
        }
    }
    in.Blanks();
    if (!in.AtEnd())
        return Failure(value, mask, QStringLiteral("text after the date"));

    const bool hasDate = parts.Year >= 0 || parts.Month >= 0 || parts.Day >= 0;
    const bool hasTime = parts.Hour >= 0 || parts.Minute >= 0 || parts.Second >= 0;
    if (!hasDate && !hasTime)
        return Failure(value, mask, QStringLiteral("the format has no date or time codes"));
    QString iso;
    if (hasDate) {
        const int year = parts.Year;
        const int month = parts.Month < 0 ? 1 : parts.Month;
        const int day = parts.Day < 0 ? 1 : parts.Day;
        if (year < 0 || !QDate(year, month, day).isValid())
            return Failure(value, mask, QStringLiteral("no such day"));
        iso = QStringLiteral("%1-%2-%3").arg(year, 4, 10, QLatin1Char('0')).arg(Two(month), Two(day));
    }
    if (hasTime) {
        int hour = parts.Hour < 0 ? 0 : parts.Hour;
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
        if (!iso.isEmpty())
            iso += QLatin1Char(' ');
        iso += Two(hour) + QLatin1Char(':') + Two(minute) + QLatin1Char(':') + Two(second);
        if (!parts.Fraction.isEmpty())
            iso += QLatin1Char('.') + parts.Fraction;
    }
    TResult result;
    result.Ok = true;
    result.Iso = iso;
    return result;
}

} // namespace DateMaskReader
