#pragma once

#include "db/DBLogonOption.h"

#include <QList>
#include <QString>

// The text settings a logon option of a kind adds, declared once per kind:
// TDBLogonOption reads and writes registry profiles, ini sections and
// command-line parameters from the declaration.

using TLogonMember = QString TDBLogonOption::*;

// A member of a kind's option as a member of TDBLogonOption; the declaration
// is only ever applied to an option of that kind.
template <class Option>
TLogonMember LogonMember(QString Option::*member)
{
    return static_cast<TLogonMember>(member);
}

// A setting kept under the same name as a registry profile value and as an
// ini key.
struct TLogonField
{
    QString Key;
    TLogonMember Member = nullptr;
    // The value of an ini section that lacks the key.
    QString IniDefault = {};
    // A blank value, in a profile or a section, also reads as IniDefault;
    // other values are trimmed.
    bool BlankIsDefault = false;
    // A profile whose value is empty is read from this older name instead.
    QString OlderRegistryKey = {};
};

// A command-line parameter: the value of Name, or of Fallback when Name is
// missing or empty.
struct TLogonParam
{
    QString Name;
    QString Fallback = {};
    TLogonMember Member = nullptr;
    // The value of Name (not of Fallback) is taken in lower case.
    bool LowerCaseName = false;
    // The value when neither parameter gives one.
    QString WhenEmpty = {};
    // The value GetCmdLineParams writes, when it is not the member's.
    QString (*Written)(const TDBLogonOption &option) = nullptr;
};

struct TLogonFields
{
    // In the order they are written, after the settings every kind shares.
    QList<TLogonField> Stored;
    // In the order GetCmdLineParams writes them.
    QList<TLogonParam> Params;
};
