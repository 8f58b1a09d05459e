/*
 * Declares the rows-choice view and its controller. The view wraps the page's mode combo, count
 * and skip spin boxes and skip label; the controller creates the view and moves its values to and
 * from the session's rows options.
 */
#pragma once

#include "wizard/DataConvertController.h"
#include "wizard/DataConvertView.h"

class QComboBox;
class QLabel;
class QSpinBox;
class TConvertRowsSelectOptions;
class TConvertRowsSelectUIPackage;

// The rows choice: the number and skip fields show only for "Part".
class TConvertRowsSelectView : public TDataConvertView
{
public:
    explicit TConvertRowsSelectView(TConvertRowsSelectUIPackage &package);

    void Show(const QString &mode, qint64 rows, qint64 skip);
    QString Mode() const;
    // Zero when the mode is "All".
    qint64 Rows() const;
    qint64 Skip() const;

private:
    // Shows or hides the count, the skip field and its label together.
    void ShowPartFields(bool visible);

    QComboBox *m_mode;
    QSpinBox *m_rows;
    QSpinBox *m_skip;
    QLabel *m_skipLabel;
};

class TConvertRowsSelectController : public TDataConvertController
{
public:
    void SetOptions(TDataConvertModel *options) override;

protected:
    void CreateView() override;
    void DoLoadSessionOptions() override;
    void DoSaveSessionOptions() override;

private:
    TConvertRowsSelectOptions *m_rowsOptions = nullptr;
    TConvertRowsSelectView *m_view = nullptr;
};
