#pragma once

#include "wizard/DataConvertView.h"

class QAbstractButton;
class QComboBox;
class QLabel;
class TDBDictionary;
class TSourceTableUIPackage;

// The table list of a source page: the tables of the current schema,
// followed by its views when "Show Views" is ticked.
class TSourceTableView : public TDataConvertView
{
public:
    explicit TSourceTableView(TSourceTableUIPackage &package);

    void FillTables();
    // Refills only when the name differs.
    void SetSchema(const QString &name);
    // Refills only when the flag differs.
    void SetShowViews(bool flag);
    QString GetTable() const;
    void SelectTable(const QString &name);
    bool Validate() override;

private:
    QLabel *m_label;
    QComboBox *m_tables;
    QAbstractButton *m_showData;
    QString m_schema;
    bool m_showViews = false;
    TDBDictionary *m_dictionary;
};
