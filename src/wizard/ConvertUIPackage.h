#pragma once

#include "wizard/UIPackage.h"

#include <memory>

class TConvertTypeOptions;

// The bundles of one conversion kind, made by the shape of the conversion.
// The wizards bind each bundle to the page that carries it.
class TConvertUIPackage : public TUIPackage
{
public:
    explicit TConvertUIPackage(const TConvertTypeOptions &kind);
    ~TConvertUIPackage() override;

    // All bundles to one page, in the order source area, destination area,
    // item map, field map, preview, rows selection, execution,
    // miscellaneous.
    void BindControls(QWidget *page) override;

    TPartUIPackage *SourceAreaUIPackage() const { return m_sourceArea.get(); }
    TPartUIPackage *DestAreaUIPackage() const { return m_destArea.get(); }
    TPartUIPackage *ItemMapUIPackage() const { return m_itemMap.get(); }
    TPartUIPackage *FieldMapUIPackage() const { return m_fieldMap.get(); }
    TPartUIPackage *PreviewUIPackage() const { return m_preview.get(); }
    TPartUIPackage *RowsSelectUIPackage() const { return m_rowsSelect.get(); }
    TPartUIPackage *MiscUIPackage() const { return m_misc.get(); }
    TPartUIPackage *ExecuteUIPackage() const { return m_execute.get(); }
    const TConvertTypeOptions &Kind() const { return m_kind; }

private:
    std::unique_ptr<TPartUIPackage> m_sourceArea;
    std::unique_ptr<TPartUIPackage> m_destArea;
    std::unique_ptr<TPartUIPackage> m_itemMap;
    std::unique_ptr<TPartUIPackage> m_fieldMap;
    std::unique_ptr<TPartUIPackage> m_preview;
    std::unique_ptr<TPartUIPackage> m_rowsSelect;
    std::unique_ptr<TPartUIPackage> m_misc;
    std::unique_ptr<TPartUIPackage> m_execute;
    const TConvertTypeOptions &m_kind;
};

// The bundles of a many-to-many conversion.
class TBatchConvertUIPackage : public TConvertUIPackage
{
public:
    using TConvertUIPackage::TConvertUIPackage;
};
