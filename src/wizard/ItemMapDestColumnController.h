#pragma once

#include "wizard/DataConvertController.h"

#include <functional>

// The destination column of the many-to-many item map: the destination item
// of each row, chosen from the items of the destination container.
class TItemMapDestColumnController : public TDataConvertController
{
public:
    // Reads the container's items again; true when the choices changed.
    virtual bool ReloadChoices() = 0;
    // Pairs every row with the destination item of its name, or with a new
    // item.
    virtual void AutoMatch() = 0;
    // After a run: the rows of new items show the items made for them.
    virtual void ShowCreatedTables() = 0;

    // Called with the row whose destination the user chose.
    std::function<void(int row)> OnDestChosen;
};
