/*
 * Splits a date mask into codes and literal characters in one left-to-right pass, and keeps one
 * compiled mask per text for each thread. At each position the constructor tries, in order: the
 * named codes, a run of f, am or pm, tzr, quoted text, a run of blanks, an upper-case T, and
 * finally a single literal character. Codes match without case.
 */
#include "formats/CompiledDateMask.h"

#include <QHash>
#include <algorithm>
#include <memory>

namespace {

using TCode = TCompiledDateMask::TCode;

struct TNamedCode
{
    const char *Name;
    TCode Code;
};

// Tried in this order at every mask position: longer codes before the
// shorter ones they start with ("yyyy" before "yy", "hh24" before "hh",
// "mon" before "mm", "dy" before "dd").
constexpr TNamedCode NamedCodes[] = {
    {"yyyy", TCode::Year4}, {"yy", TCode::Year2},     {"mon", TCode::MonthName}, {"mm", TCode::Month},
    {"dy", TCode::DayName}, {"dd", TCode::Day},       {"hh24", TCode::Hour24},   {"hh", TCode::Hour12},
    {"mi", TCode::Minute},  {"ss", TCode::Second},
};

// The comparison is made without case, and a code longer than what is left of the mask never
// matches.
bool StartsWithCode(QStringView mask, qsizetype at, const char *code)
{
    const QLatin1StringView name(code);
    return mask.size() - at >= name.size() && mask.mid(at, name.size()).compare(name, Qt::CaseInsensitive) == 0;
}

bool IsFractionCode(QChar c)
{
    return c == QLatin1Char('f') || c == QLatin1Char('F');
}

} // namespace

TCompiledDateMask::TCompiledDateMask(const QString &mask)
    : m_mask(mask)
{
    const QStringView view(mask);
    qsizetype i = 0;
    while (i < view.size()) {
        const auto named = std::find_if(std::begin(NamedCodes), std::end(NamedCodes),
                                        [&](const TNamedCode &code) { return StartsWithCode(view, i, code.Name); });
        if (named != std::end(NamedCodes)) {
            m_elements.push_back({named->Code, QString()});
            // Example: "hh:miAM" gives Hour12, Character ":", Minute and AmPm; "yyyy-mm-dd" gives
            // Year4, "-", Month, "-", Day.
            i += qsizetype(qstrlen(named->Name));
        } else if (IsFractionCode(view.at(i))) {
            // The whole run of f, in either case, becomes one Fraction element whatever its
            // length.
            while (i < view.size() && view.at(i).toLower() == QLatin1Char('f'))
                ++i;
            m_elements.push_back({TCode::Fraction, QString()});
        } else if (StartsWithCode(view, i, "am") || StartsWithCode(view, i, "pm")) {
            m_elements.push_back({TCode::AmPm, QString()});
            i += 2;
        } else if (StartsWithCode(view, i, "tzr")) {
            m_elements.push_back({TCode::Zone, QString()});
            i += 3;
        } else if (view.at(i) == QLatin1Char('"')) {
            // A quote with no closing quote takes the rest of the mask as its literal.
            const qsizetype close = view.indexOf(QLatin1Char('"'), i + 1);
            const QStringView literal = close < 0 ? view.mid(i + 1) : view.mid(i + 1, close - i - 1);
            m_elements.push_back({TCode::Quoted, literal.toString()});
            i = close < 0 ? view.size() : close + 1;
        } else if (view.at(i).isSpace()) {
            while (i < view.size() && view.at(i).isSpace())
                ++i;
            m_elements.push_back({TCode::Blanks, QString()});
        } else if (view.at(i) == QLatin1Char('T')) {
            m_elements.push_back({TCode::TOrBlank, QString()});
            ++i;
        } else {
            m_elements.push_back({TCode::Character, QString(view.at(i))});
            ++i;
        }
    }
}

const TCompiledDateMask &TCompiledDateMask::Of(const QString &mask)
{
    // Masks come from a fixed table or from the user's choices: few enough
    // to keep; the bound only guards against a caller passing value texts.
    constexpr qsizetype MaxKept = 512;
    // The cache is per thread, so it needs no locking. Each mask sits behind a shared pointer, so
    // its address stays put when the hash grows. At 512 masks the whole cache is emptied before
    // the next one is added.
    thread_local QHash<QString, std::shared_ptr<const TCompiledDateMask>> kept;
    const auto found = kept.constFind(mask);
    if (found != kept.cend())
        return **found;
    if (kept.size() >= MaxKept)
        kept.clear();
    return **kept.insert(mask, std::make_shared<const TCompiledDateMask>(mask));
}
