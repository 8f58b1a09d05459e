#pragma once

#include <QString>
#include <memory>

class TDestOptions;
class TFieldMapUIPackage;
class TMapFieldsDlg;
class TNameValueList;
class TSourceOptions;
class TTableFieldMapController;

// The "Map Fields" dialog with a field map, for the items of a many-to-many
// conversion: it shows the mapping of the current source item into the
// current destination item, from the map string stored for the item or,
// without one, as a fresh proposal.
class TFieldsMapper
{
public:
    // The dialog is a window of its own, owned by the mapper.
    TFieldsMapper();
    ~TFieldsMapper();
    TFieldsMapper(const TFieldsMapper &) = delete;
    TFieldsMapper &operator=(const TFieldsMapper &) = delete;

    // Given once (not owned; it must outlive the mapper): the controller
    // gets the dialog's bundle.
    void SetFieldMapController(TTableFieldMapController *controller);
    // The current item options and the map strings by source item name
    // (none owned).
    void SetSourceOptions(TSourceOptions *options) { m_sourceOptions = options; }
    void SetDestOptions(TDestOptions *options) { m_destOptions = options; }
    void SetMapStrings(const TNameValueList *maps) { m_mapStrings = maps; }

    // Binds the controller to the current item options, fills the grid
    // from the item's map string or proposes a mapping, and shows the
    // dialog modally; true when it was closed with OK (which needs a grid
    // that passes its checks).
    bool ShowFor(const QString &itemName);
    // The controller's map string of what the grid shows.
    QString GetMapString() const;

    TMapFieldsDlg *Dialog() const { return m_dialog.get(); }
    TTableFieldMapController *FieldMapController() const { return m_controller; }

private:
    // Binds and fills as ShowFor does, without showing the dialog.
    void Prepare(const QString &itemName);

    std::unique_ptr<TMapFieldsDlg> m_dialog;
    std::unique_ptr<TFieldMapUIPackage> m_package;
    TTableFieldMapController *m_controller = nullptr;
    TSourceOptions *m_sourceOptions = nullptr;
    TDestOptions *m_destOptions = nullptr;
    const TNameValueList *m_mapStrings = nullptr;
};
