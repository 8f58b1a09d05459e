#pragma once

#include "app/Object.h"
#include "db/access/DbValue.h"
#include "engine/TargetColumnRule.h"

#include <QString>
#include <memory>
#include <vector>

// Checks a value, as the database writer binds it, against a target column
// the way the target database would: NULL into a NOT NULL column, texts
// longer than the column, numbers beyond the precision, scale or integer
// range, dates outside the range the target stores. An empty answer means
// the target takes the value.
//
// The generic rules fit a database that enforces its declared types and
// counts lengths in characters. Kinds that differ register their own
// checker under the role "ValueChecker" (see ForKind); one that counts a
// column's length in bytes says so through LengthUnit.
class TTargetValueChecker : public TObject
{
public:
    // The kind's registered checker, or the generic one.
    static std::unique_ptr<TTargetValueChecker> ForKind(const QString &kind);

    // The rule of a target column as this kind reads its declaration. By
    // default a primary-key column is NOT NULL.
    virtual TTargetColumnRule ColumnRule(const QString &name, const QString &declaredType, bool notNull, bool primaryKey,
                                         int primaryKeyColumns) const;

    // Why the column would refuse the value, ending with the SQLSTATE the
    // target would raise; empty when it takes it.
    QString Check(const TTargetColumnRule &column, const TDbValue &value) const;
    // Check for each column in turn (rules and values side by side), with
    // what holds for every value asked once: the index of the first value
    // the target would refuse, with the reason; -1 when it takes them all.
    qsizetype FirstRefusal(const std::vector<TTargetColumnRule> &rules, const std::vector<const TDbValue *> &values,
                           QString &reason) const;

    // Whether the value reaches the target as NULL (for NOT NULL and keys).
    bool IsNullValue(const TDbValue &value) const
    {
        return value.isNull() || (Traits().EmptyTextIsNull && value.kind() == TDbValue::vkText && value.asText().isEmpty());
    }

    // Whether Check can refuse any value of the column: one that refuses
    // neither NULL nor any value need not be asked.
    bool MayRefuse(const TTargetColumnRule &column) const;

protected:
    // The unit a text column's declared length counts in: by default the
    // one its declaration writes. A kind that counts bytes says so here,
    // once per column, so that nothing about the column is worked out per
    // value.
    virtual TTargetColumnRule::TLengthUnit LengthUnit(const TTargetColumnRule &column) const { return column.Unit; }
    // What sets a kind apart. Each is asked once, the first time a value is
    // checked: the answers of a kind never change.
    // Whether the target refuses values its declared type cannot hold;
    // false for a target that stores any value in any column.
    virtual bool EnforcesDeclaredTypes() const { return true; }
    // Whether the target stores an empty text as NULL.
    virtual bool ReadsEmptyTextAsNull() const { return false; }
    // A text longer than the column is stored cut when only blanks are cut.
    virtual bool CutsTrailingBlanks() const { return false; }
    // The years a date or time column stores.
    virtual int MinYear() const { return 1; }
    virtual int MaxYear() const { return 9999; }

    static qsizetype Utf8Length(const QString &text);
    // Code points: a surrogate pair is one character.
    static qsizetype CharacterLength(const QString &text);

private:
    struct TTraits
    {
        bool Known = false;
        bool EnforcesTypes = true;
        bool EmptyTextIsNull = false;
        int MinYear = 1;
        int MaxYear = 9999;
    };
    const TTraits &Traits() const
    {
        if (!m_traits.Known)
            LearnTraits();
        return m_traits;
    }
    void LearnTraits() const;
    // Whether the column certainly takes the value, told without a reason
    // text for the values most rows carry; false leaves it to Check.
    bool TakesAtFirstSight(const TTargetColumnRule &column, const TDbValue &value, const TTraits &traits) const;
    QString Check(const TTargetColumnRule &column, const TDbValue &value, const TTraits &traits) const;
    // The length of a text in the column's unit (characters unless Bytes).
    static qsizetype TextLength(const TTargetColumnRule &column, const QString &text);
    static QString LengthUnitName(const TTargetColumnRule &column);
    QString CheckText(const TTargetColumnRule &column, const QString &text) const;
    QString CheckNumber(const TTargetColumnRule &column, const TDbValue &value) const;
    // A number far inside the column's range, told without any text.
    static bool FitsAtFirstSight(const TTargetColumnRule &column, const TDbValue &value);
    QString CheckDate(const TTargetColumnRule &column, const TDbValue &value) const;
    static QString CheckRowId(const TDbValue &value);

    mutable TTraits m_traits;
};
