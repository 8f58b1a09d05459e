#pragma once

#include "wizard/DataConvertView.h"

class QCheckBox;
class QComboBox;
class QLabel;
class TDBDictionary;
class TSourceSchemaUIPackage;

// The schema list and the "Show Views" check box of a source page, filled
// from the source dictionary.
class TSourceSchemaView : public TDataConvertView
{
public:
    explicit TSourceSchemaView(TSourceSchemaUIPackage &package);

    void FillSchemas();
    QString GetSchema() const;
    void SelectSchema(const QString &name);
    bool GetShowViews() const;
    void SetShowViews(bool flag);
    bool Validate() override;

private:
    void HideSchemaList();

    QLabel *m_label;
    QComboBox *m_schemas;
    QCheckBox *m_showViews;
    TDBDictionary *m_dictionary;
};
