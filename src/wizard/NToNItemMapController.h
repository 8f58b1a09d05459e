#pragma once

#include "wizard/ItemMapController.h"

class TConvertTypeOptions;
class TItemMapDestColumnController;
class TItemMapFiledsConfigColumnController;
class TItemMapSourceColumnController;
class TNToNItemMapOptions;

// The item map of many tables into as many tables: the grid "grdTables"
// pairs each source item with a destination item and keeps a field map per
// item. Three column controllers, made for the kind's source and
// destination types, share the grid; they load and save in the order
// source, destination, fields, so the destination column leaves the final
// pairs.
class TNToNItemMapController : public TItemMapController
{
public:
    // The column controllers are made for the kind's source and destination
    // types.
    explicit TNToNItemMapController(const TConvertTypeOptions &kind);
    ~TNToNItemMapController() override;

    // The options as TNToNItemMapOptions, for all three columns.
    void SetOptions(TDataConvertModel *options) override;
    // Rows from the chosen source items, paired automatically, each with a
    // proposed field map. The same items as before keep the user's pairs.
    void SourceChanged() override;
    // The destination items read again; when they changed, the rows are
    // paired and their field maps proposed afresh. The user's pairs stay
    // when nothing changed.
    void DestChanged() override;
    // Rows that were to get a new table show the table the run created.
    void AfterConvert() override;

    TItemMapSourceColumnController *SourceColumnController() const { return m_sourceColumn; }
    TItemMapDestColumnController *DestColumnController() const { return m_destColumn; }
    TItemMapFiledsConfigColumnController *FieldsColumnController() const { return m_fieldsColumn; }

protected:
    void InitUIForSubControllers() override;

private:
    TItemMapSourceColumnController *m_sourceColumn;
    TItemMapDestColumnController *m_destColumn;
    TItemMapFiledsConfigColumnController *m_fieldsColumn;
};
