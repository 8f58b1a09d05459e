// tnsnames.ora: every alias read is a name written in the file (no text is
// glued onto an alias), and an entry after a complete file is never lost.
#include "FuzzSupport.h"
#include "app/AppException.h"
#include "db/oracle/TnsNamesReader.h"

#include <QRegularExpression>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(FuzzSupport::Bytes(data, size));
    const QStringList aliases = TTnsNamesReader().AliasesOfText(text);
    static const QRegularExpression namePart(QStringLiteral("^[\\w$#.-]+$"), QRegularExpression::UseUnicodePropertiesOption);
    for (const QString &alias : aliases) {
        FUZZ_CHECK(namePart.match(alias).hasMatch(), text + QStringLiteral(" -> ") + alias);
        // Only ".WORLD" parts may have been dropped from what is written.
        static const QRegularExpression world(QStringLiteral("\\.world(?![\\w$#])"),
                                              QRegularExpression::CaseInsensitiveOption);
        FUZZ_CHECK(QString(text).remove(world).contains(alias) || text.contains(alias), text + QStringLiteral(" -> ") + alias);
    }
    // The same text followed by a well-formed entry, after a line break: the
    // entry is there unless the text leaves a parenthesis, quote or block
    // comment open.
    static const QRegularExpression openings(QStringLiteral("[('\",/*\\\\q`\\[$]"));
    if (!text.contains(openings)) {
        const QStringList more = TTnsNamesReader().AliasesOfText(text + QStringLiteral("\nZZ_LAST = (A = 1)\n"));
        FUZZ_CHECK(more.size() == aliases.size() + 1 && more.last() == QLatin1String("ZZ_LAST"), text);
    }
    return 0;
}
