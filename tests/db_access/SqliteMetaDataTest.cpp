/*
 * Builds a small schema in the fixture's database and checks what the connection's metadata
 * reports for tables, columns, indexes and index columns under various restrictions. The schema
 * has a table with a two-column primary key and a unique descending index, a table with an integer
 * primary key and a two-column index, and a view. An attached second database file holds one more
 * table. The rows helper renders each result row as one line of chosen columns, so each
 * expectation is a plain list of strings.
 */
#include "SqliteTestFixture.h"

#include <QDir>

namespace {

class SqliteMetaDataTest : public SqliteDriverFixture
{
protected:
    void SetUp() override
    {
        SqliteDriverFixture::SetUp();
        exec(QStringLiteral("create table orders (region text not null, order_no integer not null, "
                            "amount numeric(12,2) default 0, note varchar(30), total decimal(9), "
                            "primary key (region, order_no))"));
        exec(QStringLiteral("create unique index orders_note on orders (note desc)"));
        exec(QStringLiteral("create table customers (id integer primary key, name varchar(40) not null)"));
        exec(QStringLiteral("create index customers_name_id on customers (name, id)"));
        exec(QStringLiteral("create view big_orders as select * from orders where amount > 100"));
        // The archive file path is bound as a parameter, and the schema named arch lives in a
        // second file in the same temporary directory.
        exec(QStringLiteral("attach database ? as arch"),
             {TDbValue::text(m_dir.filePath(QStringLiteral("archive.db")))});
        exec(QStringLiteral("create table arch.archive (id integer)"));
    }

    // One line per row: the named columns joined by "|", NULL as "<null>".
    QStringList rows(TDbMetaKind kind, const TDbRestrictions &restrictions, const QStringList &columns)
    {
        // Every call also checks that the result carries exactly the standard column set for its
        // kind.
        const TDbMetaTable table = m_connection->metadata(kind, restrictions);
        EXPECT_EQ(table.columns, TDbMetaTable::standardColumns(kind));
        QStringList lines;
        for (const auto &row : table.rows) {
            QStringList cells;
            for (const QString &name : columns) {
                const QVariant &value = row[static_cast<std::size_t>(table.columns.indexOf(name))];
                // A NULL cell comes back as an invalid QVariant.
                cells << (value.isValid() ? value.toString() : QStringLiteral("<null>"));
            }
            lines << cells.join(QLatin1Char('|'));
        }
        return lines;
    }
};

TEST_F(SqliteMetaDataTest, ListsTablesAndViewsPerSchemaWithTheirFileAsCatalog)
{
    const QStringList columns = {"TABLE_CATALOG", "TABLE_SCHEMA", "TABLE_NAME", "TABLE_TYPE"};
    // Main-schema objects come before the attached schema, sorted by name within each, with the
    // view listed among them. The catalog is the file path of each schema's database.
    EXPECT_EQ(rows(TDbMetaKind::Tables, {}, columns),
              QStringList({fileName() + "|main|big_orders|VIEW", fileName() + "|main|customers|TABLE",
                           fileName() + "|main|orders|TABLE",
                           m_dir.filePath(QStringLiteral("archive.db")) + "|arch|archive|TABLE"}));
    EXPECT_EQ(rows(TDbMetaKind::Tables, {{"TABLE_TYPE", "VIEW"}}, {"TABLE_NAME"}), QStringList{"big_orders"});
    EXPECT_EQ(rows(TDbMetaKind::Tables, {{"TABLE_SCHEMA", "arch"}}, {"TABLE_NAME"}), QStringList{"archive"});
    // The catalog restriction holds the connection's database, however spelled.
    const QString sameFile = m_dir.path() + QStringLiteral("/./test.db");
    EXPECT_EQ(rows(TDbMetaKind::Tables, {{"TABLE_CATALOG", sameFile}, {"TABLE_TYPE", "TABLE"}}, {"TABLE_NAME"}),
              QStringList({"customers", "orders"}));
    EXPECT_EQ(rows(TDbMetaKind::Tables, {{"TABLE_CATALOG", m_dir.filePath("other.db")}}, {"TABLE_NAME"}),
              QStringList());
    // SQLite names ignore case.
    EXPECT_EQ(rows(TDbMetaKind::Tables, {{"TABLE_NAME", "ORDERS"}}, {"TABLE_NAME"}), QStringList{"orders"});
}

TEST_F(SqliteMetaDataTest, DescribesColumnsWithSizesKeysAndDefaults)
{
    const QStringList columns = {"COLUMN_NAME", "POSITION", "DATA_TYPE", "DATA_LENGTH", "DATA_PRECISION",
                                 "DATA_SCALE", "NULLABLE", "DEFAULT_VALUE"};
    // POSITION counts from 1 and DATA_TYPE is the declaration's base name. An unsized text column
    // reports length -1, while varchar(30) reports 30. numeric(12,2) reports precision 12 and
    // scale 2, and decimal(9) reports scale 0. NULLABLE is 0 for the not-null columns, and the
    // default comes back as its text.
    EXPECT_EQ(rows(TDbMetaKind::Columns, {{"TABLE_NAME", "orders"}}, columns),
              QStringList({"region|1|text|-1|<null>|<null>|0|<null>",
                           "order_no|2|integer|<null>|<null>|<null>|0|<null>",
                           "amount|3|numeric|<null>|12|2|1|0",
                           "note|4|varchar|30|<null>|<null>|1|<null>",
                           "total|5|decimal|<null>|9|0|1|<null>"}));
    // The column name restriction "ID" matches the column id.
    EXPECT_EQ(rows(TDbMetaKind::Columns, {{"TABLE_NAME", "customers"}, {"COLUMN_NAME", "ID"}}, columns),
              QStringList{"id|1|integer|<null>|<null>|<null>|0|<null>"});
}

TEST_F(SqliteMetaDataTest, ReportsIndexesIncludingKeysWithTheirColumnsInOrder)
{
    // Keys appear as indexes too. The two-column primary key shows as SQLite's automatic index,
    // and the integer primary key, which SQLite keeps as the rowid without an index, shows as a
    // unique sqlite_pk_customers entry.
    EXPECT_EQ(rows(TDbMetaKind::Indexes, {{"TABLE_SCHEMA", "main"}}, {"TABLE_NAME", "INDEX_NAME", "UNIQUE"}),
              QStringList({"customers|customers_name_id|0", "customers|sqlite_pk_customers|1",
                           "orders|orders_note|1", "orders|sqlite_autoindex_orders_1|1"}));
    // Key columns are listed in key order with positions from 1, and the descending index reports
    // DESC.
    EXPECT_EQ(rows(TDbMetaKind::IndexColumns, {{"TABLE_NAME", "orders"}},
                   {"INDEX_NAME", "COLUMN_NAME", "COLUMN_POSITION", "SORT_ORDER"}),
              QStringList({"orders_note|note|1|DESC", "sqlite_autoindex_orders_1|region|1|ASC",
                           "sqlite_autoindex_orders_1|order_no|2|ASC"}));
    // The reported primary key index of customers holds id at position 1.
    EXPECT_EQ(rows(TDbMetaKind::IndexColumns, {{"TABLE_NAME", "customers"}, {"INDEX_NAME", "sqlite_pk_customers"}},
                   {"COLUMN_NAME", "COLUMN_POSITION"}),
              QStringList{"id|1"});
}

} // namespace
