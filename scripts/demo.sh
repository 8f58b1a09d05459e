#!/usr/bin/env bash
# The main job, end to end: installs what is missing, builds the program,
# creates the sample SQLite database (examples/create-sample-db.sh) and runs
# the many-to-many session that copies every table of it into a new
# database, creating the tables on the way.
#
#   scripts/demo.sh             into a new SQLite database, examples/out/shop-copy.db
#   scripts/demo.sh postgres    into PostgreSQL, schema public. The server is the one
#                               in LB_PG_HOST, LB_PG_PORT, LB_PG_DATABASE, LB_PG_USER,
#                               LB_PG_PASSWORD (tests/support/with-servers.sh sets them
#                               for its throwaway server), else the TargetDB section of
#                               examples/sessions/shop-to-postgres.ula.
#
# The run shows its progress on the terminal, prints the per-table summary
# (read, written, rejected, and where each table's rejected-row file is),
# and leaves its log in examples/out/. Four rows of the sample are bad on
# purpose; they are the rejected ones.
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:-sqlite}
case "$target" in
  sqlite|postgres) ;;
  *) echo "usage: $0 [sqlite|postgres]" >&2; exit 2 ;;
esac

scripts/install-deps.sh
LB_BUILD_TARGETS=lumenbridge scripts/build.sh >/dev/null
build_dir=${LB_BUILD_DIR:-build}
program="$build_dir/src/lumenbridge"

out=examples/out
mkdir -p "$out"
examples/create-sample-db.sh examples/shop.db >/dev/null
echo "Sample database: examples/shop.db"

if [ "$target" = sqlite ]; then
  session=examples/sessions/shop-to-sqlite.ula
  rm -f "$out/shop-copy.db"
else
  # A copy of the session whose TargetDB section names the server at hand.
  session="$out/shop-to-postgres.ula"
  cp examples/sessions/shop-to-postgres.ula "$session"
  if [ -n "${LB_PG_HOST:-}" ]; then
    sed -i -e "s/^Server=.*/Server=${LB_PG_HOST}\r/" -e "s/^Port=.*/Port=${LB_PG_PORT:-5432}\r/" \
      -e "s/^Database=lumenbridge.*/Database=${LB_PG_DATABASE}\r/" -e "s/^Username=.*/Username=${LB_PG_USER}\r/" \
      -e "s/^Password=lumenbridge.*/Password=${LB_PG_PASSWORD}\r/" "$session"
  fi
fi

log="$out/shop-to-$target.log"
echo "Running $session (log: $log)"
set +e
"$program" "session=$session" "logfile=$log"
code=$?
set -e
case $code in
  0) echo "Every row arrived." ;;
  2) echo "Every table arrived; the rows listed as rejected are in the rejected-row files named above." ;;
  *) echo "The run failed (exit code $code); see $log" >&2; exit "$code" ;;
esac
if [ "$target" = sqlite ]; then
  echo "Rows per table, source and copy:"
  for table in customers products orders order_lines shipments; do
    printf '  %-12s %3s %3s\n' "$table" "$(sqlite3 examples/shop.db "select count(*) from $table")" \
      "$(sqlite3 "$out/shop-copy.db" "select count(*) from \"$table\"")"
  done
fi
