#pragma once

#include "wizard/DestSetController.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QTableWidget;
class TDBDictionary;
class TNItemDestSetOptions;
class TSchemaContainOptions;

// The target of the many-to-many kind: the schema that receives the tables
// (its tables listed) and the import type of every table.
class TSchemaDestSetController : public TDestSetController
{
public:
    void SetOptions(TDataConvertModel *options) override;
    // The rows of the table of the set's current item: after a run, the
    // last item converted.
    void ViewResult() override;

protected:
    void CreateView() override;
    void DoLoadSessionOptions() override;
    void DoSaveSessionOptions() override;

private:
    void SelectSchema(const QString &name);
    void FillTableGrid();
    QString ImportType() const;
    void SelectImportType(const QString &text);

    TNItemDestSetOptions *m_set = nullptr;
    TSchemaContainOptions *m_container = nullptr;
    TDBDictionary *m_dictionary = nullptr;
    QLabel *m_schemaLabel = nullptr;
    QComboBox *m_schema = nullptr;
    QTableWidget *m_tables = nullptr;
    QGroupBox *m_importType = nullptr;
};
