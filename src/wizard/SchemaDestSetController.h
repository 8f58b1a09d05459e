#pragma once

#include "wizard/DestSetController.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QTableWidget;
class TDBDictionary;
class TSchemaContainOptions;

// The target of the many-to-many kind: the schema that receives the tables
// (its tables listed) and the import type of every table.
class TSchemaDestSetController : public TDestSetController
{
public:
    void SetOptions(TDataConvertModel *options) override;

protected:
    void CreateView() override;
    void DoLoadSessionOptions() override;
    void DoSaveSessionOptions() override;

private:
    void SelectSchema(const QString &name);
    void FillTableGrid();
    QString ImportType() const;
    void SelectImportType(const QString &text);

    TSchemaContainOptions *m_container = nullptr;
    TDBDictionary *m_dictionary = nullptr;
    QLabel *m_schemaLabel = nullptr;
    QComboBox *m_schema = nullptr;
    QTableWidget *m_tables = nullptr;
    QGroupBox *m_importType = nullptr;
};
