#!/usr/bin/env bash
# Usage: tests/support/with-servers.sh CMD [ARGS...]
#
# Starts the throwaway test servers, runs CMD with the variables below in its
# environment, stops and removes everything afterwards (also when CMD fails,
# when the run is interrupted, and - through a watchdog - when this script is
# killed outright), and exits with CMD's exit code.
#
# PostgreSQL 15 (tests/support/postgres.sh), on 127.0.0.1, password login:
#   LB_PG_HOST, LB_PG_PORT         where the server listens
#   LB_PG_USER, LB_PG_PASSWORD     the test user (owns the test database)
#   LB_PG_DATABASE                 the test database
#   LB_PG_ADMIN_USER, LB_PG_ADMIN_PASSWORD   superuser of the cluster
#   LB_PG_SOCKET_DIR               folder of its Unix socket
# unixODBC (tests/support/odbc.sh), a private configuration, /etc untouched:
#   ODBCSYSINI, ODBCINI            where the driver manager finds its ini files
#   LB_ODBC_PG_DRIVER              "PostgreSQL Unicode" (psqlODBC)
#   LB_ODBC_SQLITE_DRIVER          "SQLite3" (sqliteodbc)
#   LB_ODBC_PG_DSN                 "lb_pg", the test database as a data source
# SSH (tests/support/sshd.sh, when present): whatever lb_start_sshd exports.
# LB_TEST_WORK_DIR                 the run's temporary folder (removed at the end)
#
# Example: tests/support/with-servers.sh isql -v lb_pg
set -uo pipefail

if [ $# -eq 0 ]; then
  echo "usage: $0 CMD [ARGS...]" >&2
  exit 2
fi

support_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=postgres.sh
. "$support_dir/postgres.sh"
# shellcheck source=odbc.sh
. "$support_dir/odbc.sh"
have_sshd=0
if [ -f "$support_dir/sshd.sh" ]; then
  # shellcheck disable=SC1091
  . "$support_dir/sshd.sh"
  have_sshd=1
fi

work_dir=""
watchdog_pid=""

stop_servers() {
  if [ "$have_sshd" = 1 ] && declare -F lb_stop_sshd >/dev/null; then
    lb_stop_sshd || true
  fi
  lb_stop_postgres
  if [ -n "$work_dir" ]; then
    rm -rf "$work_dir"
    work_dir=""
  fi
}

cleanup() {
  if [ -n "$watchdog_pid" ]; then
    kill -KILL "$watchdog_pid" 2>/dev/null
    wait "$watchdog_pid" 2>/dev/null
    watchdog_pid=""
  fi
  stop_servers
}

# A SIGKILL (a CI timeout, an OOM kill) skips every trap; this detached
# watchdog then stops the servers once this script is gone, so no cluster is
# left running on the shared machine.
start_watchdog() {
  local parent=$$
  (
    trap '' INT TERM HUP
    while kill -0 "$parent" 2>/dev/null; do sleep 1; done
    stop_servers
  ) </dev/null >/dev/null 2>&1 &
  watchdog_pid=$!
}

trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

work_dir=$(mktemp -d "${TMPDIR:-/tmp}/lb-servers.XXXXXX") || exit 1
export LB_TEST_WORK_DIR=$work_dir

lb_start_postgres "$work_dir" || exit 1
lb_write_odbc_config "$work_dir/odbc" || exit 1
if [ "$have_sshd" = 1 ]; then
  lb_start_sshd || { echo "with-servers.sh: the SSH test server did not start" >&2; exit 1; }
fi
start_watchdog

"$@"
exit $?
