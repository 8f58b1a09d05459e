/*
 * Checks the locale tables a date translator takes from QLocale, and how it rewrites local month
 * names and AM/PM markers into English. Each translator is built for one locale, or for the
 * process default when none is given. The Contains methods report whether a rewrite would apply,
 * and the Translate methods perform it.
 */
#include "formats/DateLocaleTranslator.h"

#include "support/QStringPrinter.h"
#include "ScopedDefaultLocale.h"

#include <gtest/gtest.h>

TEST(DateLocaleTranslator, ListsOfTheLocale)
{
    const TDateLocaleTranslator german(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(german.LocalMonths().size(), 12);
    // Index 2 is the third month; names keep the locale's capitals.
    EXPECT_EQ(german.LocalMonths().at(2), QStringLiteral("März"));
    // The closing full stop of locale abbreviations is not required in data.
    EXPECT_EQ(german.LocalMonths().at(9), QStringLiteral("Okt"));
    // The English list is lower-case three-letter abbreviations, independent of the German locale
    // used here.
    EXPECT_EQ(german.EnglishMonths(), QStringList({"jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"}));

    const TDateLocaleTranslator chinese(QLocale(QLocale::Chinese, QLocale::China));
    EXPECT_EQ(chinese.LocalAm(), QStringLiteral("上午"));
    EXPECT_EQ(chinese.LocalPm(), QStringLiteral("下午"));
}

TEST(DateLocaleTranslator, DefaultIsTheProcessLocale)
{
    // The guard sets the process default locale for this scope only, so the default-constructed
    // translator below reads French.
    ScopedDefaultLocale french(QLocale(QLocale::French, QLocale::France));
    EXPECT_EQ(TDateLocaleTranslator().LocalMonths().first(), QStringLiteral("janv"));
}

TEST(DateLocaleTranslator, Translations)
{
    struct TCase
    {
        QLocale::Language Language;
        QLocale::Territory Territory;
        const char16_t *Text;
        bool HasMonth;
        const char16_t *Months;
        bool HasAmPm;
        const char16_t *AmPm;
    };
    // Matching is case-sensitive, so lower-case märz is not found, and text after a name, such as
    // the full stop of Okt., stays in place. Month names become lower-case English, and AM/PM
    // markers become upper-case AM and PM. English text keeps its markers and only lower-cases the
    // month.
    const TCase cases[] = {
        {QLocale::German, QLocale::Germany, u"10 März 2020", true, u"10 mar 2020", false, u"10 März 2020"},
        {QLocale::German, QLocale::Germany, u"10 märz 2020", false, u"10 märz 2020", false, u"10 märz 2020"},
        {QLocale::German, QLocale::Germany, u"10 Okt. 2020", true, u"10 oct. 2020", false, u"10 Okt. 2020"},
        // Only the first occurrence is replaced.
        {QLocale::German, QLocale::Germany, u"Mai Mai", true, u"may Mai", false, u"Mai Mai"},
        {QLocale::French, QLocale::France, u"05 févr 2020", true, u"05 feb 2020", false, u"05 févr 2020"},
        // "1月" is part of "11月": the longer name goes first.
        {QLocale::Chinese, QLocale::China, u"2020 11月 05", true, u"2020 nov 05", false, u"2020 11月 05"},
        {QLocale::Chinese, QLocale::China, u"2020 1月 05", true, u"2020 jan 05", false, u"2020 1月 05"},
        {QLocale::Chinese, QLocale::China, u"上午 10:20 下午", false, u"上午 10:20 下午", true, u"AM 10:20 PM"},
        {QLocale::Korean, QLocale::SouthKorea, u"2020 12월 05 오후", true, u"2020 dec 05 오후", true, u"2020 12월 05 PM"},
        {QLocale::English, QLocale::UnitedStates, u"05 Jan 2020 10:20 PM", true, u"05 jan 2020 10:20 PM", true,
         u"05 Jan 2020 10:20 PM"},
        {QLocale::English, QLocale::UnitedStates, u"2020-01-05", false, u"2020-01-05", false, u"2020-01-05"},
        {QLocale::English, QLocale::UnitedStates, u"", false, u"", false, u""},
    };
    for (const TCase &c : cases) {
        const TDateLocaleTranslator translator(QLocale(c.Language, c.Territory));
        const QString text = QString::fromUtf16(c.Text);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(translator.ContainsLocalMonth(text), c.HasMonth);
        EXPECT_EQ(translator.TranslateMonths(text), QString::fromUtf16(c.Months));
        EXPECT_EQ(translator.ContainsLocalAmPm(text), c.HasAmPm);
        EXPECT_EQ(translator.TranslateAmPm(text), QString::fromUtf16(c.AmPm));
    }
}
