#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringList>

// Thin wrappers over QRegularExpression (PCRE2). Patterns are compiled once
// and cached per pattern text, so callers on hot paths may pass literals.
namespace PatternUtil {

// The compiled pattern for this text (cached; thread-safe).
const QRegularExpression &compiled(const QString &pattern,
                                   QRegularExpression::PatternOptions options = QRegularExpression::NoPatternOption);

// The first match of the pattern in the text, or an empty text when there is none.
QString FirstMatch(const QString &pattern, const QString &text);
bool Matches(const QString &pattern, const QString &text);
// Every non-overlapping match, in order.
QStringList AllMatches(const QString &pattern, const QString &text);
// Replaces every match; the replacement may use \1 .. \9 back references.
QString ReplaceAll(const QString &pattern, const QString &text, const QString &replacement);

} // namespace PatternUtil
