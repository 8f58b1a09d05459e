#pragma once

#include <QString>

// Text replacement in SQL that leaves quoted literals and quoted names alone,
// so that a value written into a script earlier is never rewritten by a
// later replacement, and a parameter ":p_AB_0" never matches inside the
// longer ":p_AB_0X_0".
namespace SqlLiteralReplacer {

// Every occurrence of target outside single- and double-quoted text whose
// next character does not continue an identifier.
QString ReplaceOutsideLiterals(const QString &sql, const QString &target, const QString &replacement);

} // namespace SqlLiteralReplacer
