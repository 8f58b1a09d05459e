#pragma once

#include <QString>
#include <QStringList>

// Reading logon settings from the "name=value" lines of a command line, and
// writing them back as such.
namespace LogonParamUtil {

// The trimmed value of the first line whose name (the text before the first
// "=") equals the given name without regard to case; empty when none does.
QString ParamValue(const QStringList &params, const QString &name);
// The value of the preferred name, or of the fallback name when the
// preferred one is missing or empty.
QString ParamValueOr(const QStringList &params, const QString &preferred, const QString &fallback);

// " name=\"value\"": a blank, the name, "=" and the value in double quotes.
QString CmdLineParam(const QString &name, const QString &value);

// "true"/"false" in any letter case, or an integer (non-zero is true); the
// default for anything else.
bool TextToBool(const QString &text, bool defaultValue);
// "True" or "False".
QString BoolToText(bool value);

} // namespace LogonParamUtil
