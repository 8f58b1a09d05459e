#pragma once

#include <QLocale>

// Sets the process-wide default locale for one test and restores it after.
class ScopedDefaultLocale
{
public:
    explicit ScopedDefaultLocale(const QLocale &locale)
        : m_previous(QLocale())
    {
        QLocale::setDefault(locale);
    }
    ~ScopedDefaultLocale() { QLocale::setDefault(m_previous); }

    ScopedDefaultLocale(const ScopedDefaultLocale &) = delete;
    ScopedDefaultLocale &operator=(const ScopedDefaultLocale &) = delete;

private:
    QLocale m_previous;
};
