#pragma once

#include <QList>
#include <QString>

// One pair of a many-to-many map: whether it is converted, the source item
// and the destination item. The destination "To Be Created" (any letter
// case) stands for a new table named like the source item.
struct TItemMapItem
{
    bool Selected = false;
    QString Source;
    QString Dest;

    bool operator==(const TItemMapItem &other) const = default;

    static QString ToBeCreated() { return QStringLiteral("To Be Created"); }
    static bool IsToBeCreated(const QString &dest)
    {
        return dest.compare(ToBeCreated(), Qt::CaseInsensitive) == 0;
    }
};

using TItemMapItems = QList<TItemMapItem>;
