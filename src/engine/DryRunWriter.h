#pragma once

#include "db/TableInfo.h"
#include "engine/DBWriter.h"
#include "engine/DryRunReport.h"
#include "engine/TargetColumnRule.h"
#include "engine/WriterValueBinder.h"

#include <QSet>
#include <memory>
#include <vector>

class TDbParam;
class TTargetValueChecker;

// Stands in for the database writer of a table when values are only
// checked: every value is turned into the parameter the writer would bind,
// by the writer's own rules, and checked against the target column the way
// the target would check it (see TTargetValueChecker), together with the
// table's unique keys within the load. Nothing reaches the target: no
// statement, no delete, no transaction. A row the target would refuse
// fails its Write with the reason, so the converter counts and files it
// like a row the target refused.
class TDryRunWriter : public TDBWriter
{
public:
    TDryRunWriter();
    ~TDryRunWriter() override;

    // The structure to check against instead of the live table's: the one
    // a run would create. Without it, BeforeWork reads the target's.
    void SetTargetInfo(const TTableInfo &info);

    void BeforeWork() override;
    void AfterWork() override;
    void NewRow() override;
    void SetValue(int index, const QString &text) override;
    void Write() override;
    QString GetTargetDescription() const override;

    const TDryRunReport &Report() const { return m_report; }

private:
    TTableInfo ReadTargetInfo() const;
    void SetupColumns(const TTableInfo &info);
    void SetupKeys(const TTableInfo &info);
    // The column and reason of the first value the target would refuse.
    bool FindRefusal(QString &column, QString &reason);
    bool FindDuplicateKey(QString &column, QString &reason, QStringList &keyTexts);
    QString KeyText(const std::vector<int> &columns) const;
    QString DescribeKey() const;
    void Reject(const QString &column, int index, const QString &reason);

    std::unique_ptr<TTargetValueChecker> m_checker;
    std::unique_ptr<TTableInfo> m_givenInfo;
    TWriterValueBinder m_binder;
    QStringList m_fields;
    std::vector<TTargetColumnRule> m_rules;
    std::vector<TDbParam> m_params;
    QStringList m_rowTexts;
    std::vector<std::vector<int>> m_keys;
    std::vector<QSet<QString>> m_seenKeys;
    std::vector<int> m_exampleKey;
    TDryRunReport m_report;
};
