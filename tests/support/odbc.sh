# Private unixODBC configuration for the tests. Source this file, then call
#   lb_write_odbc_config DIR
# after lb_start_postgres. It writes DIR/odbcinst.ini (drivers), DIR/odbc.ini
# (no system data sources) and DIR/user-odbc.ini (the "lb_pg" data source)
# and exports:
#   ODBCSYSINI             DIR: the driver manager reads odbcinst.ini from
#                          here instead of /etc, which is never touched
#   ODBCINI                DIR/user-odbc.ini instead of ~/.odbc.ini
#   LB_ODBC_PG_DRIVER      "PostgreSQL Unicode" (psqlODBC, wide-character build)
#   LB_ODBC_SQLITE_DRIVER  "SQLite3" (sqliteodbc)
#   LB_ODBC_PG_DSN         "lb_pg": data source for the test database, for
#                          trying things by hand (isql lb_pg)

LB_ODBC_LIB_DIR=${LB_ODBC_LIB_DIR:-/usr/lib/x86_64-linux-gnu/odbc}

_lb_odbc_require() {
  [ -f "$1" ] && return 0
  echo "odbc.sh: $1 is missing; install it with scripts/install-deps.sh ($2)" >&2
  return 1
}

# Rollback level of psqlODBC (the suffix of Protocol=7.4-N).
#
# The default 2 ("statement") makes the driver wrap every execute inside an
# open transaction in "SAVEPOINT _EXEC_SVP_..." and release it afterwards, so
# a failing statement is undone alone and the transaction stays usable. It
# costs a subtransaction per execute on the server: each writing statement
# takes its own subtransaction id, and after 64 of them in one transaction the
# backend's subtransaction cache overflows, which slows snapshot checks for
# every session until the transaction ends. Per execute of a parameter array
# (sent in chunks of BatchSize rows) it is one savepoint, so the cost matters
# for row-by-row writing only. bench/db_access measures it: 1,000,000 rows
# inserted one execute each, commit every 1000, on this machine's loopback:
# about 12,000 rows/s with 2 against 23,000 rows/s with 0.
#
# 0 ("nop") avoids that cost, but then a failing statement aborts the whole
# transaction on the server ("current transaction is aborted, commands
# ignored until end of transaction block") and every uncommitted row written
# before it is lost at the next COMMIT, which PostgreSQL silently turns into
# ROLLBACK. 1 ("transaction") rolls that transaction back at once.
#
# The writer keeps going after a bad row and commits in batches, so the
# access layer needs 2: it writes Protocol=7.4-2 into the connection string it
# builds for psqlODBC (src/db/access/DbProviderMap.cpp) rather than relying on
# the driver's default or on a user's odbc.ini. With 2, a failed parameter
# array is undone as a whole (statuses come per chunk), while statements
# executed before it stay in the transaction.
LB_ODBC_PG_PROTOCOL=7.4-2

lb_write_odbc_config() {
  local dir=$1
  _lb_odbc_require "$LB_ODBC_LIB_DIR/psqlodbcw.so" odbc-postgresql || return 1
  _lb_odbc_require "$LB_ODBC_LIB_DIR/libsqlite3odbc.so" libsqliteodbc || return 1
  mkdir -p "$dir"

  # CommLog and Debug write a log file per connection (Debian's own
  # odbcinst.ini switches CommLog on), Trace logs every ODBC call: all three
  # would dominate the run time of the tests and the benchmark.
  cat >"$dir/odbcinst.ini" <<EOF
[ODBC]
Trace=No
TraceFile=/dev/null
Pooling=No

[PostgreSQL Unicode]
Description=PostgreSQL ODBC driver (Unicode)
Driver=$LB_ODBC_LIB_DIR/psqlodbcw.so
CommLog=0
Debug=0
UsageCount=1

[SQLite3]
Description=SQLite3 ODBC driver
Driver=$LB_ODBC_LIB_DIR/libsqlite3odbc.so
UsageCount=1
EOF

  : >"$dir/odbc.ini"
  cat >"$dir/user-odbc.ini" <<EOF
[lb_pg]
Driver=PostgreSQL Unicode
Servername=$LB_PG_HOST
Port=$LB_PG_PORT
Database=$LB_PG_DATABASE
Username=$LB_PG_USER
Password=$LB_PG_PASSWORD
Protocol=$LB_ODBC_PG_PROTOCOL
CommLog=0
Debug=0
EOF
  chmod 644 "$dir"/*.ini

  export ODBCSYSINI=$dir
  export ODBCINI=$dir/user-odbc.ini
  export LB_ODBC_PG_DRIVER="PostgreSQL Unicode"
  export LB_ODBC_SQLITE_DRIVER="SQLite3"
  export LB_ODBC_PG_DSN=lb_pg
}
