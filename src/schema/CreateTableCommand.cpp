/*
 * Drives the create-table dialog. The setters hand it a creator and a dictionary, then one of the
 * Show methods fills the dialog, shows it modally and answers whether a table was created.
 */
#include "schema/CreateTableCommand.h"

#include "app/AppException.h"
#include "schema/CreateTableDialog.h"
#include "schema/TableCreateHelper.h"
#include "schema/TableCreator.h"

TCreateTableCommand::TCreateTableCommand() : m_dialog(TCreateTableDialog::Create())
{
}

TCreateTableCommand::~TCreateTableCommand() = default;

void TCreateTableCommand::SetCreator(TTableCreator *creator)
{
    // Kept here as well, for the name cleaning and the default field type in ShowForFields.
    m_creator = creator;
    m_dialog->SetTableCreator(creator);
}

bool TCreateTableCommand::ShowForTableInfo(const TTableInfo &info)
{
    // The schema list is needed to select the description's schema.
    m_dialog->SetDictionary(m_dictionary);
    m_dialog->LoadTableInfo(info);
    m_dialog->ShowModal();
    return m_dialog->TableCreated();
}

bool TCreateTableCommand::ShowForFields()
{
    if (!m_helper || !m_creator)
        throw AppException(QStringLiteral("TCreateTableCommand.ShowForFields, no helper or table creator."));
    m_dialog->SetDictionary(m_dictionary);
    if (!m_helper->Schema.isEmpty())
        m_dialog->SelectSchema(m_helper->Schema);
    m_dialog->SetTableName(m_creator->CleanTableName(m_helper->TableName));
    // Mapped fields come before plain names. With neither, the fields from an earlier call are
    // shown again.
    if (!m_helper->MappedFields.IsEmpty())
        m_fields = m_helper->MappedFields;
    else if (!m_helper->FieldNames.isEmpty())
        m_fields = FieldsFromNames(m_helper->FieldNames, m_creator->DefaultFieldType());
    m_dialog->SetFieldList(m_fields);
    m_dialog->FillFromFieldList();
    m_dialog->ShowModal();
    return m_dialog->TableCreated();
}

QString TCreateTableCommand::GetTableName() const
{
    return m_dialog->TableName();
}

TNameValueList TCreateTableCommand::FieldsFromNames(const QStringList &names, const QString &defaultType)
{
    TNameValueList fields;
    for (int i = 0; i < names.size(); ++i) {
        // Positions count from zero. E.g. the names {"", "id", "id", "id"} give Field_0, id, id_2
        // and id_3, because each repeat tries _2, _3, ... until a free name turns up.
        QString name = names.at(i).isEmpty() ? QStringLiteral("Field_") + QString::number(i) : names.at(i);
        if (fields.Contains(name)) {
            int k = 2;
            while (fields.Contains(name + QLatin1Char('_') + QString::number(k)))
                ++k;
            name += QLatin1Char('_') + QString::number(k);
        }
        fields.SetValue(name, defaultType);
    }
    return fields;
}
