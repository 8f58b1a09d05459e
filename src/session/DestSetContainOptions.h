#pragma once

#include "session/DataConvertModel.h"

class TDestOptions;
struct TItemMapItem;

// What receives the items of a many-to-many run (a target schema): it
// points the destination options at the table of one item pair and knows
// which items exist already.
class TDestSetContainOptions : public TDataConvertModel
{
public:
    // Gives the destination options the item's table in this container and
    // empties their field mapping; the caller builds the structure.
    virtual void ConfigItem(TDestOptions &dest, const TItemMapItem &pair) = 0;
    // True when the container holds no item of that name (as last read).
    virtual bool IsNewItem(const QString &name) const = 0;
    // Reads the container's existing items again.
    virtual void Refresh() {}
    // The schema (or folder) the items go to.
    virtual QString ContainerName() const = 0;
    // The name an item gets in this container: every "\" and "/" becomes "_".
    virtual QString SanitizeItemName(const QString &name) const;
};
