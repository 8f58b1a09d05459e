/*
 * Checks that RegisterFormatClasses makes each kind's date format parser creatable by name through
 * TRttiUtil::CreateAs, and that the object made is of the named class with that kind's behaviour.
 * The name is "U" plus the class name without its leading "T", then a dot, then the class name.
 */
#include "formats/FormatClassInit.h"

#include "support/QStringPrinter.h"
#include "app/RttiUtil.h"
#include "formats/db2/DB2DateFormatParser.h"
#include "formats/oracle/OracleDateFormatParser.h"

#include <QStandardPaths>
#include <gtest/gtest.h>

// The per-kind factories create date parsers from "U" + kind + role + "." +
// "T" + kind + role.
TEST(FormatClassInit, DateFormatParsersAreCreatableByName)
{
    // Switched on before registering, so any standard path used from here on is a test location.
    QStandardPaths::setTestModeEnabled(true);
    RegisterFormatClasses();

    const auto db2 = TRttiUtil::CreateAs<TDateFormatParser>(QStringLiteral("UDB2DateFormatParser.TDB2DateFormatParser"));
    ASSERT_TRUE(db2);
    EXPECT_EQ(db2->ClassName(), QStringLiteral("TDB2DateFormatParser"));
    // The DB2 translation upper-cases the mask and turns ffffff into FF6 while leaving the T
    // separator unquoted.
    EXPECT_EQ(db2->TranslateFormat(QStringLiteral("yyyy-mm-ddThh24:mi:ss.ffffff")), QStringLiteral("YYYY-MM-DDTHH24:MI:SS.FF6"));

    const auto oracle = TRttiUtil::CreateAs<TDateFormatParser>(QStringLiteral("UOracleDateFormatParser.TOracleDateFormatParser"));
    ASSERT_TRUE(oracle);
    EXPECT_EQ(oracle->ClassName(), QStringLiteral("TOracleDateFormatParser"));
    // The catalogue of a parser made by name is the kind's own.
    EXPECT_EQ(oracle->FormatChoices().at(25), QStringLiteral(R"(YYYY-MM-DD"T"HH24:MI:SS.FF3)"));
}

TEST(FormatClassInit, EveryKindRegistersItsDateFormatParserUnderItsRoleKey)
{
    // Each test registers for itself, since gtest may run a test alone or in any order.
    RegisterFormatClasses();
    // Example: "DB2" gives TDB2DateFormatParser, and mid(1) drops its T to build the key
    // UDB2DateFormatParser.TDB2DateFormatParser.
    for (const char *kind : {"DB2", "Oracle", "Sqlite", "Postgres"}) {
        const QString name = QStringLiteral("T%1DateFormatParser").arg(QLatin1String(kind));
        const auto parser = TRttiUtil::CreateAs<TDateFormatParser>(QLatin1Char('U') + name.mid(1) + '.' + name);
        ASSERT_TRUE(parser) << kind;
        EXPECT_EQ(parser->ClassName(), name);
    }
}
