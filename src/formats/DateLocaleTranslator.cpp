#include "formats/DateLocaleTranslator.h"

#include <algorithm>

namespace {

// Locale data often writes abbreviations with a closing full stop ("Okt.",
// "janv."); dates in data rarely carry it, so it is not required.
QString MonthAbbreviation(const QLocale &locale, int month)
{
    QString name = locale.monthName(month, QLocale::ShortFormat);
    if (name.size() > 1 && name.endsWith(QLatin1Char('.')))
        name.chop(1);
    return name;
}

// An empty designator or abbreviation would "occur" in every text and be
// inserted everywhere, so such entries are never matched.
bool ContainsNonEmpty(const QString &text, const QString &part)
{
    return !part.isEmpty() && text.contains(part);
}

QString ReplaceFirst(const QString &text, const QString &part, const QString &replacement)
{
    if (part.isEmpty())
        return text;
    const qsizetype at = text.indexOf(part);
    if (at < 0)
        return text;
    QString result = text;
    return result.replace(at, part.size(), replacement);
}

} // namespace

TDateLocaleTranslator::TDateLocaleTranslator()
    : TDateLocaleTranslator(QLocale())
{
}

TDateLocaleTranslator::TDateLocaleTranslator(const QLocale &locale)
    : m_localAm(locale.amText()),
      m_localPm(locale.pmText()),
      m_englishMonths({QStringLiteral("jan"), QStringLiteral("feb"), QStringLiteral("mar"), QStringLiteral("apr"),
                       QStringLiteral("may"), QStringLiteral("jun"), QStringLiteral("jul"), QStringLiteral("aug"),
                       QStringLiteral("sep"), QStringLiteral("oct"), QStringLiteral("nov"), QStringLiteral("dec")})
{
    for (int month = 1; month <= 12; ++month) {
        m_localMonths.append(MonthAbbreviation(locale, month));
        m_translationOrder.append(month - 1);
    }
    // Where one abbreviation contains another ("11月" and "1月"), the longer
    // one must be replaced first, or November would turn into "1jan".
    std::stable_sort(m_translationOrder.begin(), m_translationOrder.end(),
                     [this](int a, int b) { return m_localMonths.at(a).size() > m_localMonths.at(b).size(); });
}

bool TDateLocaleTranslator::ContainsLocalAmPm(const QString &text) const
{
    return ContainsNonEmpty(text, m_localAm) || ContainsNonEmpty(text, m_localPm);
}

QString TDateLocaleTranslator::TranslateAmPm(const QString &text) const
{
    return ReplaceFirst(ReplaceFirst(text, m_localAm, QStringLiteral("AM")), m_localPm, QStringLiteral("PM"));
}

bool TDateLocaleTranslator::ContainsLocalMonth(const QString &text) const
{
    return std::any_of(m_localMonths.begin(), m_localMonths.end(),
                       [&text](const QString &month) { return ContainsNonEmpty(text, month); });
}

QString TDateLocaleTranslator::TranslateMonths(const QString &text) const
{
    QString result = text;
    for (int month : m_translationOrder)
        result = ReplaceFirst(result, m_localMonths.at(month), m_englishMonths.at(month));
    return result;
}
