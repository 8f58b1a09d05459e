#pragma once

#include "wizard/SourceUIPackage.h"

#include <memory>

class QTableWidget;

// A source item with its sample rows: the bundle of the origin item (made
// for the role "SourceUIPackage" of the origin type) and the optional grid.
class TShowDataSourceUIPackage : public TSourceUIPackage
{
public:
    // originType: the item type followed by "_Origin".
    explicit TShowDataSourceUIPackage(const QString &originType);
    ~TShowDataSourceUIPackage() override;

    void BindControls(QWidget *page) override;

    TSourceUIPackage *OriginUIPackage() const { return m_origin.get(); }
    QTableWidget *grdData = nullptr; // optional

private:
    std::unique_ptr<TSourceUIPackage> m_origin;
};
