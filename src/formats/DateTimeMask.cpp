/*
 * Formats a moment by walking the mask once. At each position TMaskWriter writes one item (a
 * quoted run, an AM/PM code, a run of one code letter, or any other character) and returns the
 * position that follows it. Whether hours are 12-hour is settled once for the whole mask.
 * m_lastWasHour carries over between items so that m or mm right after an hour writes minutes.
 * Month, day and "ampm" names come from the default QLocale.
 */
#include "formats/DateTimeMask.h"

#include <QLocale>

namespace DateTimeMask {

namespace {

QString TwoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

qsizetype RunLength(const QString &mask, qsizetype at)
{
    // Compares without case, so "yYyy" is a run of 4. The result is always at least 1.
    const QChar letter = mask.at(at).toLower();
    qsizetype end = at;
    while (end < mask.size() && mask.at(end).toLower() == letter)
        ++end;
    return end - at;
}

bool StartsWithNoCase(const QString &mask, qsizetype at, QLatin1String code)
{
    return QStringView(mask).mid(at).startsWith(code, Qt::CaseInsensitive);
}

bool HasAmPmCode(const QString &mask)
{
    // Searches the whole mask, quoted text included.
    return mask.contains(QLatin1String("am/pm"), Qt::CaseInsensitive)
           || mask.contains(QLatin1String("a/p"), Qt::CaseInsensitive)
           || mask.contains(QLatin1String("ampm"), Qt::CaseInsensitive);
}

class TMaskWriter
{
public:
    TMaskWriter(const QString &mask, const QDateTime &moment)
        : m_mask(mask), m_date(moment.date()), m_time(moment.time()), m_twelveHour(HasAmPmCode(mask))
    {
    }

    QString Write()
    {
        qsizetype at = 0;
        while (at < m_mask.size())
            at = WriteItemAt(at);
        return m_out;
    }

private:
    qsizetype WriteItemAt(qsizetype at)
    {
        const QChar c = m_mask.at(at);
        if (c == QLatin1Char('"') || c == QLatin1Char('\''))
            return WriteQuoted(at);
        // This is checked before runs are measured, so an "a" that starts no AM/PM code is copied
        // alone, one at a time.
        if (c.toLower() == QLatin1Char('a'))
            return WriteAmPm(at);
        // A run of 3 y writes a four-digit year, and runs of m or d longer than 4 write long
        // names.
        const qsizetype count = RunLength(m_mask, at);
        switch (c.toLower().unicode()) {
        case 'y': WriteYear(count); break;
        case 'm': WriteMonthOrMinute(count); break;
        case 'd': WriteDay(count); break;
        case 'h': WriteHour(count); break;
        case 'n': WriteNumber(m_time.minute(), count); break;
        case 's': WriteNumber(m_time.second(), count); break;
        case 'z': WriteMilliseconds(count); break;
        default:
            // Separators do not end an hour: "hh:mm" writes minutes.
            m_out.append(c);
            return at + 1;
        }
        return at + count;
    }

    qsizetype WriteQuoted(qsizetype at)
    {
        const QChar quote = m_mask.at(at);
        const qsizetype close = m_mask.indexOf(quote, at + 1);
        // An unclosed quote copies the rest of the mask and ends the walk. A doubled quote writes
        // nothing.
        const qsizetype end = close < 0 ? m_mask.size() : close;
        m_out.append(QStringView(m_mask).mid(at + 1, end - at - 1));
        return close < 0 ? m_mask.size() : close + 1;
    }

    qsizetype WriteAmPm(qsizetype at)
    {
        const bool pm = m_time.hour() >= 12;
        // The case of the first letter decides, so "Am/pm" writes upper case.
        const bool upper = m_mask.at(at).isUpper();
        if (StartsWithNoCase(m_mask, at, QLatin1String("am/pm"))) {
            const QString text = pm ? QStringLiteral("pm") : QStringLiteral("am");
            m_out.append(upper ? text.toUpper() : text);
            return at + 5;
        }
        if (StartsWithNoCase(m_mask, at, QLatin1String("a/p"))) {
            m_out.append(QLatin1Char(pm ? 'p' : 'a'));
            if (upper)
                m_out.back() = m_out.back().toUpper();
            return at + 3;
        }
        if (StartsWithNoCase(m_mask, at, QLatin1String("ampm"))) {
            // The locale's text is written as it is, and the case of the mask is ignored.
            m_out.append(pm ? QLocale().pmText() : QLocale().amText());
            return at + 4;
        }
        m_out.append(m_mask.at(at));
        return at + 1;
    }

    void WriteYear(qsizetype count)
    {
        const int year = m_date.year();
        // One or two y write the last two digits (2024 gives "24"), and yyyy pads year 5 to
        // "0005".
        m_out.append(count <= 2 ? TwoDigits(year % 100) : QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0')));
        m_lastWasHour = false;
    }

    void WriteMonthOrMinute(qsizetype count)
    {
        // Every code writer clears the flag, but separators, quoted text and AM/PM leave it alone,
        // so "hh'h'mm" still writes minutes.
        if (m_lastWasHour && count <= 2) {
            WriteNumber(m_time.minute(), count);
            return;
        }
        if (count <= 2)
            WriteNumber(m_date.month(), count);
        else
            m_out.append(QLocale().monthName(m_date.month(), count == 3 ? QLocale::ShortFormat : QLocale::LongFormat));
        m_lastWasHour = false;
    }

    void WriteDay(qsizetype count)
    {
        if (count <= 2)
            WriteNumber(m_date.day(), count);
        else
            m_out.append(QLocale().dayName(m_date.dayOfWeek(), count == 3 ? QLocale::ShortFormat : QLocale::LongFormat));
        m_lastWasHour = false;
    }

    void WriteHour(qsizetype count)
    {
        int hour = m_time.hour();
        if (m_twelveHour) {
            // 0 becomes 12, 13 becomes 1, and 12 stays 12.
            hour %= 12;
            if (hour == 0)
                hour = 12;
        }
        WriteNumber(hour, count);
        m_lastWasHour = true;
    }

    void WriteMilliseconds(qsizetype count)
    {
        const int ms = m_time.msec();
        // z and zz are not padded, so 5 ms gives "5", while zzz gives "005".
        m_out.append(count >= 3 ? QStringLiteral("%1").arg(ms, 3, 10, QLatin1Char('0')) : QString::number(ms));
        m_lastWasHour = false;
    }

    void WriteNumber(int value, qsizetype count)
    {
        // A single letter is not padded (7 gives "7"). Any longer run gives two digits (7 gives
        // "07").
        m_out.append(count >= 2 ? TwoDigits(value) : QString::number(value));
        m_lastWasHour = false;
    }

    const QString &m_mask;
    QDate m_date;
    QTime m_time;
    bool m_twelveHour;
    bool m_lastWasHour = false;
    QString m_out;
};

} // namespace

QString Format(const QString &mask, const QDateTime &moment)
{
    return TMaskWriter(mask, moment).Write();
}

} // namespace DateTimeMask
