#pragma once

#include "wizard/FieldMapController.h"

#include <QStringList>

class TTableDestOptions;
class TTableFieldMapView;

// The field map into a database table. The destination choices are the
// table's field names; a change of the source or of the table rebuilds the
// rows and proposes a mapping: by equal names (letter case aside), by the
// names with punctuation replaced, else by position when both sides have
// as many fields. A destination chosen by hand gets the date format
// detected in the sample rows.
class TTableFieldMapController : public TFieldMapController
{
public:
    // One row per source field, included, destination empty, NULLIF "NULL".
    void LoadSourceFields() override;
    // The destination choices become the table's field names.
    void LoadDestFields() override;
    // Takes the options as table destination options (another class of
    // destination options is a cast error).
    void SetDestOptions(TDestOptions *options) override;
    // Fresh rows, then a proposal when both sides are known.
    void SourceChanged() override;
    // The table's structure read again, fresh rows and destination
    // choices, then a proposal when both sides are known.
    void DestChanged() override;

    // Proposes a destination (and its date format) for every row.
    void AutoMap();
    // AutoMap when the table has fields, the grid has rows, and the source
    // has a name for every row.
    void AutoMapIfReady();

    TTableFieldMapView *TableFieldMapView() const { return m_view; }

protected:
    void CreateView() override;
    // The mapping loaded from the options; a mapping that holds no fields
    // is proposed afresh, as the run would otherwise map by position.
    void DoLoadSessionOptions() override;
    // With an update key, an included row must go to exactly that field:
    // "Please check Update Key: " + key.
    bool DoValidate() override;

private:
    QStringList TargetFieldNames() const;

    TTableDestOptions *m_tableOptions = nullptr;
    TTableFieldMapView *m_view = nullptr;
};
