#pragma once

#include "wizard/DataConvertController.h"

#include <QString>

class TDestOptions;
class TFieldMapView;
class TSourceOptions;

// The field map of one source item and one destination item: which source
// columns are loaded, into which destination fields, with which date or
// number format. The grid rows follow the source fields; the options keep
// the selected columns (source) and, in their order, the destination
// fields (destination).
//
// A map string writes one mapping as text: an entry per row, joined by "|";
// an entry is Include ("-1"/"0"), source field, destination field, format
// and the per-field flag ("-1"/"0"), joined by ";". Reading needs the first
// three elements of each entry.
class TFieldMapController : public TDataConvertController
{
public:
    TFieldMapController();
    ~TFieldMapController() override;

    // The format the destination's date parser detects in the sample rows
    // at the row's column; empty unless the destination's matcher is active,
    // the field is one of its date fields and it has a parser.
    virtual QString DetectDateFormat(const QString &destField, int row);
    // Rows for the source fields; nothing in this base.
    virtual void LoadSourceFields() {}
    // The destination choices; nothing in this base.
    virtual void LoadDestFields() {}
    // Also gives the view the matcher's known formats when it is active.
    virtual void SetDestOptions(TDestOptions *options);
    // The grid is rebuilt (and proposed afresh) after a change of either
    // side; nothing in this base.
    virtual void SourceChanged() {}
    virtual void DestChanged() {}

    void SetSourceOptions(TSourceOptions *options) { m_sourceOptions = options; }
    // DetectDateFormat into the row's format cell.
    void ProposeDateFormat(const QString &destField, int row);
    // "." ":" and "\" replaced by "_".
    static QString NormalizeFieldName(const QString &name);
    // Empty without a view.
    QString GetMapString() const;
    // Fresh source and destination fields, then one row per entry. Raises
    // for an entry of fewer than three elements or a flag that is no
    // boolean, before any row changes.
    void SetMapString(const QString &text);

    TSourceOptions *SourceOptions() const { return m_sourceOptions; }
    TDestOptions *DestOptions() const { return m_destOptions; }
    TFieldMapView *FieldMapView() const { return m_fieldMapView; }

protected:
    void DoLoadSessionOptions() override;
    void DoSaveSessionOptions() override;
    void SetFieldMapView(std::unique_ptr<TFieldMapView> view);
    // The known formats of the destination's matcher into the view.
    void ApplyFormatList();

private:
    void LoadRows();

    TSourceOptions *m_sourceOptions = nullptr;
    TDestOptions *m_destOptions = nullptr;
    TFieldMapView *m_fieldMapView = nullptr;
};
