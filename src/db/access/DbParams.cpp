/*
 * Holds a statement's parameters in a vector that reset rebuilds from a name list. Lookup by
 * position throws when out of range. Lookup by name scans the list ignoring case and returns the
 * first match.
 */
#include "db/access/DbParams.h"

#include "app/AppException.h"

void TDbParams::reset(const QStringList &names)
{
    m_params.clear();
    // Rebuilding discards every value and stream of the previous parameters.
    m_params.reserve(names.size());
    for (const QString &name : names)
        m_params.emplace_back(name);
}

TDbParam &TDbParams::operator[](int index)
{
    if (index < 0 || index >= count())
        throw AppException(QStringLiteral("Parameter index %1 out of range (the statement has %2 parameters)")
                               .arg(index).arg(count()));
    return m_params[static_cast<std::size_t>(index)];
}

const TDbParam &TDbParams::operator[](int index) const
{
    // The const version calls the non-const one, so both share one range check.
    return const_cast<TDbParams &>(*this)[index];
}

int TDbParams::indexOf(const QString &name) const
{
    for (std::size_t i = 0; i < m_params.size(); ++i) {
        if (m_params[i].name().compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

TDbParam *TDbParams::find(const QString &name)
{
    const int index = indexOf(name);
    return index < 0 ? nullptr : &m_params[static_cast<std::size_t>(index)];
}

TDbParam &TDbParams::byName(const QString &name)
{
    if (TDbParam *param = find(name))
        return *param;
    throw AppException(QStringLiteral("Parameter \"%1\" not found in the statement").arg(name));
}

QStringList TDbParams::names() const
{
    QStringList result;
    for (const TDbParam &param : m_params)
        result << param.name();
    return result;
}

void TDbParams::clearValues()
{
    // Names stay. Each parameter goes back to an untyped NULL and drops its stream.
    for (TDbParam &param : m_params)
        param.clear();
}
