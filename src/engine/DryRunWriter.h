#pragma once

#include "db/TableInfo.h"
#include "engine/DBWriter.h"
#include "engine/DryRunReport.h"
#include "engine/TargetColumnRule.h"
#include "engine/WriterValueBinder.h"

#include <memory>
#include <string_view>
#include <unordered_set>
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
    // Registers the row's keys; on a duplicate, takes back the ones it
    // registered and names the key.
    bool FindDuplicateKey(QString &column, QString &reason);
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
    struct TKeyHash
    {
        std::size_t operator()(const QString &key) const
        {
            return std::hash<std::u16string_view>{}(std::u16string_view(reinterpret_cast<const char16_t *>(key.constData()), static_cast<std::size_t>(key.size())));
        }
    };
    std::vector<std::unordered_set<QString, TKeyHash>> m_seenKeys;
    std::vector<int> m_exampleKey;
    TDryRunReport m_report;
};
