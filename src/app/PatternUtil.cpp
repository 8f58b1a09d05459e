/*
 * Wraps QRegularExpression calls around one process-wide cache of compiled patterns, keyed by
 * pattern text and options. Each helper compiles through that cache.
 */
#include "app/PatternUtil.h"

#include <QHash>
#include <QMutex>
#include <memory>

namespace PatternUtil {

const QRegularExpression &compiled(const QString &pattern, QRegularExpression::PatternOptions options)
{
    static QMutex mutex;
    // Entries are held by shared_ptr and never removed, so the returned reference stays valid
    // after the lock is released, even when the hash grows.
    static QHash<QPair<QString, int>, std::shared_ptr<QRegularExpression>> cache;
    QMutexLocker lock(&mutex);
    auto key = qMakePair(pattern, int(options));
    auto it = cache.find(key);
    if (it == cache.end()) {
        auto re = std::make_shared<QRegularExpression>(pattern, options);
        re->optimize();
        it = cache.insert(key, re);
    }
    return *it.value();
}

QString FirstMatch(const QString &pattern, const QString &text)
{
    const auto match = compiled(pattern).match(text);
    return match.hasMatch() ? match.captured(0) : QString();
}

bool Matches(const QString &pattern, const QString &text)
{
    return compiled(pattern).match(text).hasMatch();
}

QStringList AllMatches(const QString &pattern, const QString &text)
{
    QStringList result;
    auto it = compiled(pattern).globalMatch(text);
    while (it.hasNext())
        result << it.next().captured(0);
    return result;
}

QString ReplaceAll(const QString &pattern, const QString &text, const QString &replacement)
{
    QString result = text;
    // QString::replace edits in place, hence the local copy of the text.
    return result.replace(compiled(pattern), replacement);
}

} // namespace PatternUtil
