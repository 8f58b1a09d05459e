#pragma once

#include "db/access/DbParam.h"

#include <QStringList>
#include <vector>

// The parameters of one statement, in the order of their first appearance.
// A name used twice in the statement is one parameter bound at every marker.
class TDbParams
{
public:
    void reset(const QStringList &names);
    int count() const { return static_cast<int>(m_params.size()); }

    TDbParam &operator[](int index);
    const TDbParam &operator[](int index) const;
    // Throws when the statement has no parameter of that name (case-insensitive).
    TDbParam &byName(const QString &name);
    TDbParam *find(const QString &name);
    int indexOf(const QString &name) const;
    QStringList names() const;
    void clearValues();

private:
    std::vector<TDbParam> m_params;
};
