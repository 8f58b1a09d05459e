#pragma once

#include "db/TableInfo.h"
#include "engine/DBWriter.h"
#include "engine/DryRunReport.h"
#include "engine/LoadKeySet.h"
#include "engine/TargetColumnRule.h"
#include "engine/WriterValueBinder.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

class TDbParam;
class TDbValue;
class TTargetValueChecker;

// Stands in for the database writer of a table when values are only
// checked: every value is turned into the parameter the writer would bind,
// by the writer's own rules, and checked against the target column the way
// the target would check it (see TTargetValueChecker), together with the
// table's unique keys within the load. Nothing reaches the target: no
// statement, no delete, no transaction. A row the target would refuse
// fails its Write with the reason, so the converter counts and files it
// like a row the target refused. Where the converter allows held rows, a
// row refused for a duplicate key comes back a few rows later through
// TakeRejectedRows instead, in source order, as from a batch.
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
    void TakeValue(int index, QString &&text) override;
    void Write() override;
    QString WriteOrRefuse() override;
    QString GetTargetDescription() const override;
    void Flush() override;
    TRejectedRows TakeRejectedRows() override;
    void AllowHeldRows(bool allow) override;
    void SendHeldRows() override;
    bool HoldRejectedRow(const TRejectedRow &row) override;

    const TDryRunReport &Report() const { return m_report; }

private:
    // Rows whose unique keys are looked up a few rows later (see Write),
    // and what waits in line behind them, in a ring of reused slots.
    static constexpr std::size_t PendingRows = 16;
    static constexpr std::size_t RingSize = 32;
    struct TPendingKey
    {
        // How the key is held: NULL (it never collides), the whole number
        // of a one-column key, the text of a one-column key (read from the
        // row's value when it is registered at once, never held), or bytes.
        enum TForm { NullKey, IntegerKey, TextKey, BytesKey };
        TForm Form = NullKey;
        std::int64_t Integer = 0;
        std::string Bytes;
        // Hash is set only where the key set looks keys up by their hash.
        bool Hashed = false;
        std::uint64_t Hash = 0;
    };
    struct TPending
    {
        enum TKind { KeyRow, Finding, HeldRow };
        TKind Kind = KeyRow;
        QString Position;
        std::vector<QString> Texts;
        std::vector<TPendingKey> Keys;
        // Finding: a value the writer refused, for the report.
        QString Column;
        QString Reason;
        TDryRunReport::TExample Example;
        // Held: a row the converter rejected.
        TRejectedRow Rejected;
    };

    TTableInfo ReadTargetInfo() const;
    void SetupColumns(const TTableInfo &info);
    void SetupKeys(const TTableInfo &info);
    // Keeps the first of keys over the same columns.
    void DropRepeatedKeys();
    // A value SetValue did not give in this row is NULL, its text empty.
    void ForgetValuesNotSet();
    bool AllValuesSet() const;
    bool IsSet(std::size_t index) const;
    // Converts and checks the text as the field's value; a refusal is
    // recorded and thrown.
    void BindValue(int index, const QString &text);
    // Records a value's refusal and throws it.
    [[noreturn, gnu::cold]] void RefuseIndex(int index, const QString &text);
    [[noreturn, gnu::cold]] void RefuseValue(int index, const QString &text, const std::exception &error);
    // Files the refusal in m_refusedColumn and m_refusal (the value of
    // column index as the example); answers the message the row's Write
    // fails with.
    QString RefuseRow(int index);
    // The column and reason of the first value the target would refuse; its
    // index, -1 when there is none.
    int FindRefusal(QString &column, QString &reason);
    // Registers the row's keys; on a duplicate, takes back the ones it
    // registered and names the key: the index of its first column, -1 when
    // every key was new.
    int RegisterKeys(const TPending &row, QString &column, QString &reason);
    // The key of the columns; false when a part is NULL.
    bool BuildKey(const std::vector<int> &columns, std::string &key) const;
    void FillKey(std::size_t k, TPendingKey &key) const;
    // Keys kept as a reference to the row's value become bytes, for a row
    // to wait in the ring after its values are gone.
    void KeepKeys(TPending &row) const;
    bool InsertKey(std::size_t k, const TPendingKey &key);
    void EraseKey(std::size_t k, const TPendingKey &key);
    void FillKeys(TPending &row);
    // Whether every key set still ascends: a new key needs no lookup.
    bool AllKeysAscend() const;
    // Registers the current row's keys straight from its values; a key is
    // built as bytes only for several columns, or to take one back.
    int RegisterCurrentKeys(QString &column, QString &reason);
    bool InsertCurrentKey(std::size_t k);
    // Names key k and the reason for a row refused by it; the index of the
    // key's first column.
    int NameDuplicate(std::size_t k, QString &column, QString &reason) const;
    // A slot at the end of the ring; a full ring settles its first one.
    TPending &PushSlot();
    void ResolveFirst();
    void ResolvePending();
    TDryRunReport::TExample ExampleOf(const QString &position, const std::vector<QString> &texts, int index) const;
    void Reject(const QString &column, int index, const QString &reason);

    std::unique_ptr<TTargetValueChecker> m_checker;
    std::unique_ptr<TTableInfo> m_givenInfo;
    TWriterValueBinder m_binder;
    QStringList m_fields;
    // The columns whose rule can refuse anything at all, in order; their
    // rules, and their parameters' values.
    std::vector<std::size_t> m_checkedColumns;
    std::vector<TTargetColumnRule> m_checkedRules;
    std::vector<const TDbValue *> m_checkedValues;
    std::vector<TDbParam> m_params;
    // The texts of the current row's values, for examples and refused rows.
    std::vector<QString> m_rowTexts;
    // A bit per column: SetValue gave its value in the current row.
    std::vector<std::uint64_t> m_setBits;
    // The bits of a row that set every value.
    std::vector<std::uint64_t> m_allSetBits;
    std::vector<std::vector<int>> m_keys;
    std::vector<TLoadKeySet> m_seenKeys;
    // Where a key of several columns is built.
    std::string m_keyBytes;
    std::vector<TPending> m_ring;
    std::size_t m_head = 0;
    std::size_t m_count = 0;
    TPending m_current;
    // The refusal of the current row.
    QString m_refusedColumn;
    QString m_refusal;
    TRejectedRows m_rejected;
    bool m_holdRows = false;
    std::vector<int> m_exampleKey;
    TDryRunReport m_report;
};
