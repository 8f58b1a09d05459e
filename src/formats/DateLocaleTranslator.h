#pragma once

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

// Turns the locale's month abbreviations and AM/PM designators into the
// English ones, so that dates written under a non-English locale can be read
// with English masks ("10 März 2020" -> "10 mar 2020").
class TDateLocaleTranslator
{
public:
    // The process-wide locale (the system locale unless the program set
    // another default).
    TDateLocaleTranslator();
    explicit TDateLocaleTranslator(const QLocale &locale);

    bool ContainsLocalAmPm(const QString &text) const;
    // The first local AM designator becomes "AM", then the first local PM
    // designator "PM".
    QString TranslateAmPm(const QString &text) const;

    bool ContainsLocalMonth(const QString &text) const;
    // The first occurrence of each local month abbreviation becomes the
    // English one ("jan" ... "dec").
    QString TranslateMonths(const QString &text) const;

    const QString &LocalAm() const { return m_localAm; }
    const QString &LocalPm() const { return m_localPm; }
    const QStringList &LocalMonths() const { return m_localMonths; }
    const QStringList &EnglishMonths() const { return m_englishMonths; }

private:
    QString m_localAm;
    QString m_localPm;
    QStringList m_localMonths;
    QStringList m_englishMonths;
    // Month indexes, longest local abbreviation first.
    QList<int> m_translationOrder;
};
