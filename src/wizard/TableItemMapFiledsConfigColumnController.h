#pragma once

#include "wizard/ItemMapFiledsConfigColumnController.h"

#include <QString>
#include <memory>

class TFieldsMapper;
class TItemMapFiledsConfigColumnView;
class TNToNItemMapOptions;
class TTableFieldMapController;
class TTableItemMapDestColumnOptions;

// The field maps of the item map: one map string per source table, kept in
// the destination column options, proposed automatically for each row with
// an existing target table and edited in the "Map Fields" dialog from the
// row's "Fields" cell.
class TTableItemMapFiledsConfigColumnController : public TItemMapFiledsConfigColumnController
{
public:
    TTableItemMapFiledsConfigColumnController();
    ~TTableItemMapFiledsConfigColumnController() override;

    void SetOptions(TDataConvertModel *options) override;
    // A fresh proposal for a row with an existing target table, stored under
    // its source name.
    void AutoConfigure(int row) override;
    void AutoConfigAll() override;
    // The "Fields" cell: the dialog for a row with a target table, else the
    // message "You need choice a destination item before config fields.".
    void FieldsClicked(int row);
    // The dialog for the row; its map string is stored when closed with OK.
    void Configure(int row);

    TItemMapFiledsConfigColumnView *FieldsColumnView() const { return m_view; }
    TFieldsMapper *FieldsMapper() const { return m_mapper.get(); }

protected:
    void CreateView() override;
    // Rows with a target table whose source has no map string yet get one.
    void DoLoadSessionOptions() override;
    // Each included row with a target table needs a map string whose
    // included entries name a source and a destination field.
    bool DoValidate() override;

private:
    // The row's source table becomes the source set's current item and its
    // target table the destination's; false when the source table is not
    // among the chosen ones.
    bool BindItem(int row);
    // The mapper edits the current item's options and the stored map strings.
    void BindMapper();
    bool HasTargetTable(int row) const;
    void StoreMapString(const QString &sourceName, const QString &map);
    bool ValidateRow(int row);

    TNToNItemMapOptions *m_map = nullptr;
    TTableItemMapDestColumnOptions *m_destColumns = nullptr;
    TItemMapFiledsConfigColumnView *m_view = nullptr;
    std::unique_ptr<TTableFieldMapController> m_fieldMap;
    std::unique_ptr<TFieldsMapper> m_mapper;
};
