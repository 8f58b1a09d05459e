#pragma once

#include "wizard/ItemMapDestColumnController.h"

#include <QString>
#include <QStringList>

class TDBDictionary;
class TNToNItemMapOptions;
class TTableCreator;
class TTableItemMapDestColumnOptions;
class TTableItemMapDestColumnView;

// The target tables of the item map: each row's table among the tables of
// the target schema, or "To Be Created" for a table the run makes from the
// source table.
class TTableItemMapDestColumnController : public TItemMapDestColumnController
{
public:
    void SetOptions(TDataConvertModel *options) override;
    bool ReloadChoices() override;
    // Each row's source name without folder and extension is looked up in
    // the choices without regard to letter case, then the name the target
    // kind would give a table made from it; the row is included and gets
    // the entry found, or "To Be Created".
    void AutoMatch() override;
    // Rows of "To Be Created" show the table the run created for them.
    void ShowCreatedTables() override;

    TTableItemMapDestColumnView *DestColumnView() const { return m_view; }

protected:
    // The choices of the target's default schema, then AutoMatch.
    void CreateView() override;
    // The choices are read again for the stored schema; each row takes its
    // stored pair (letter case of the source ignored): a stored "To Be
    // Created" whose table exists now chooses that table, and a destination
    // the schema lacks becomes "To Be Created". Rows without a pair are
    // left out.
    void DoLoadSessionOptions() override;
    // One pair per row: included, source name, chosen destination.
    void DoSaveSessionOptions() override;

private:
    // The container's schema; the target's default schema when it names none.
    QString DestSchema() const;
    QStringList TablesOf(const QString &schema) const;
    QString MatchFor(const QString &sourceName, const TTableCreator *creator) const;
    void ShowData(const QString &destName) const;

    TNToNItemMapOptions *m_map = nullptr;
    TTableItemMapDestColumnOptions *m_destColumns = nullptr;
    TTableItemMapDestColumnView *m_view = nullptr;
};
