#pragma once

#include <QString>
#include <vector>

// A date mask of the detector's notation split once into its codes and
// literal characters, so that reading many values by the same mask does not
// scan the mask text again for every value.
class TCompiledDateMask
{
public:
    enum class TCode {
        Year4,      // yyyy
        Year2,      // yy
        MonthName,  // mon
        Month,      // mm
        DayName,    // dy
        Day,        // dd
        Hour24,     // hh24
        Hour12,     // hh
        Minute,     // mi
        Second,     // ss
        Fraction,   // a run of f
        AmPm,       // am or pm
        Zone,       // tzr
        Quoted,     // text in double quotes, matched without case
        Blanks,     // a run of blanks in the mask: one or more blanks
        TOrBlank,   // "T": a "T" or blanks
        Character,  // any other character, matched exactly
    };

    struct TElement
    {
        TCode Code;
        QString Text; // Quoted: the text between the quotes; Character: the character
    };

    explicit TCompiledDateMask(const QString &mask);

    const QString &Mask() const { return m_mask; }
    const std::vector<TElement> &Elements() const { return m_elements; }

    // The compiled form of a mask, built on first use and kept for the
    // calling thread.
    static const TCompiledDateMask &Of(const QString &mask);

private:
    QString m_mask;
    std::vector<TElement> m_elements;
};
