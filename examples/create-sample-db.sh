#!/usr/bin/env bash
# Creates the sample source database of the demo: a small order-management
# schema in SQLite with the column types a DB2 database would have (DECIMAL,
# TIMESTAMP, padded CHAR, VARCHAR, CLOB, BLOB), dates kept as texts in a
# different format per column, and four planted bad values that a
# conversion must reject:
#   customers.signup_date   '31.04.2023'  (April has 30 days)
#   orders.order_date       '02/30/2024'  (no such day)
#   order_lines.quantity    'ten'         (not a number)
#   shipments.shipped_at    'soon'        (not a date)
# Usage: create-sample-db.sh [database file]   (default: examples/shop.db)
set -euo pipefail
db=${1:-$(dirname "$0")/shop.db}
command -v sqlite3 >/dev/null || { echo "sqlite3 is missing: run scripts/install-deps.sh" >&2; exit 1; }
rm -f "$db"
sqlite3 -bail "$db" <<'SQL'
create table customers (
  customer_id   integer not null primary key,
  customer_code char(8) not null,
  name          varchar(60) not null,
  email         varchar(120),
  credit_limit  decimal(12,2),
  signup_date   date,              -- dd.mm.yyyy
  notes         clob
);
create unique index ux_customers_code on customers (customer_code);

create table products (
  product_id  integer not null primary key,
  sku         char(10) not null,
  title       varchar(100) not null,
  unit_price  decimal(10,2) not null,
  weight_kg   double,
  photo       blob,
  added_at    timestamp           -- yyyy-mm-dd hh24:mi:ss
);

create table orders (
  order_id    integer not null primary key,
  customer_id integer not null,
  order_date  date not null,      -- mm/dd/yyyy
  status      char(10),
  total       decimal(12,2)
);
create index ix_orders_customer on orders (customer_id);

create table order_lines (
  order_id    integer not null,
  line_no     smallint not null,
  product_id  integer not null,
  quantity    integer not null,
  unit_price  decimal(10,2),
  primary key (order_id, line_no)
);

create table shipments (
  shipment_id integer not null primary key,
  order_id    integer not null,
  shipped_at  timestamp,          -- dd mon yyyy hh24:mi:ss:fff
  carrier     varchar(40),
  tracking    varchar(300)
);

-- Texts are padded the way a DB2 CHAR column hands them out.
insert into customers values
  (1, 'C0001   ', 'Ada Lovelace',   'ada@example.org',   5000.00, '14.02.2023', 'Prefers e-mail.'),
  (2, 'C0002   ', 'Blaise Pascal',  'blaise@example.org', 1200.50, '03.03.2023', null),
  (3, 'C0003   ', 'Charles Babbage', null,               0.00,    '31.04.2023', 'Bad date: April has 30 days.'),
  (4, 'C0004   ', 'Dorothy Vaughan','dorothy@example.org', 250.75, '29.02.2024', 'Leap day.'),
  (5, 'C0005   ', 'Émilie du Châtelet', 'emilie@example.org', 800.00, null, 'Accents: é, â.'),
  (6, 'C0006   ', 'Grace O''Hopper', 'grace@example.org', 9999.99, '01.12.2023', 'Quote in the name.');

insert into products values
  (10, 'SKU-0010  ', 'Brass compass',      24.90, 0.35, x'89504E470D0A1A0A', '2023-01-10 09:00:00'),
  (11, 'SKU-0011  ', 'Slide rule',         12.00, 0.10, null,                '2023-01-11 10:30:00'),
  (12, 'SKU-0012  ', 'Difference engine', 1999.00, 450.0, x'00FF00FF',       '2023-02-01 08:15:30'),
  (13, 'SKU-0013  ', 'Punched cards (100)', 3.50, 0.20, null,                '2023-03-15 17:45:00');

insert into orders values
  (100, 1, '03/01/2024', 'SHIPPED   ', 49.80),
  (101, 2, '03/02/2024', 'OPEN      ', 12.00),
  (102, 4, '02/30/2024', 'OPEN      ', 3.50),
  (103, 6, '12/31/2023', 'SHIPPED   ', 1999.00),
  (104, 1, '01/15/2024', 'CANCELLED ', 0.00);

insert into order_lines values
  (100, 1, 10, 2, 24.90),
  (101, 1, 11, 1, 12.00),
  (102, 1, 13, 'ten', 3.50),
  (103, 1, 12, 1, 1999.00),
  (103, 2, 13, 4, 3.50);

insert into shipments values
  (500, 100, '02 Mar 2024 14:05:00:000', 'Post',  'TRK-100-A'),
  (501, 103, 'soon',                     'Cargo', null),
  (502, 101, '05 Mar 2024 09:30:15:250', 'Post',  'TRK-101-B');
SQL
echo "$(cd "$(dirname "$db")" && pwd)/$(basename "$db")"
