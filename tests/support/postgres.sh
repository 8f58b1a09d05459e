# Throwaway PostgreSQL 15 cluster for the tests. Source this file, then call
#   lb_start_postgres WORK_DIR   (WORK_DIR: an empty folder owned by the caller)
#   lb_stop_postgres             (safe to call twice, and when start failed)
#
# The cluster lives in WORK_DIR/pg, listens on 127.0.0.1 on a free port and on
# a Unix socket inside WORK_DIR/pg/socket (never the system socket folder),
# and has one test user owning one test database. After a successful start
# these variables are set and exported:
#   LB_PG_HOST, LB_PG_PORT, LB_PG_USER, LB_PG_PASSWORD, LB_PG_DATABASE
#   LB_PG_ADMIN_USER, LB_PG_ADMIN_PASSWORD  superuser, for tests that must
#                                           kill sessions or inspect the server
#   LB_PG_SOCKET_DIR                        Unix socket folder
#
# PostgreSQL refuses to run as root, so as root the server runs as the
# unprivileged user LB_PG_RUN_AS (default: postgres, else nobody).

LB_PG_BIN=${LB_PG_BIN:-/usr/lib/postgresql/15/bin}

_lb_pg_dir=""
_lb_pg_run_as=""

# Runs a PostgreSQL tool as the user that owns the cluster.
_lb_pg_as_owner() {
  if [ -n "$_lb_pg_run_as" ]; then
    runuser -u "$_lb_pg_run_as" -- "$@"
  else
    "$@"
  fi
}

_lb_pg_choose_run_as() {
  _lb_pg_run_as=""
  [ "$(id -u)" -eq 0 ] || return 0
  local candidate
  for candidate in ${LB_PG_RUN_AS:-postgres nobody}; do
    if id -u "$candidate" >/dev/null 2>&1; then
      _lb_pg_run_as=$candidate
      return 0
    fi
  done
  echo "postgres.sh: running as root, but no unprivileged user (postgres, nobody) exists to run PostgreSQL" >&2
  return 1
}

_lb_pg_random_secret() {
  head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n'
}

# True when something already accepts connections on 127.0.0.1:$1.
_lb_pg_port_in_use() {
  (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

_lb_pg_init_cluster() {
  local pg=$1
  mkdir -p "$pg/socket"
  printf '%s\n' "$LB_PG_ADMIN_PASSWORD" >"$pg/admin.pw"
  if [ -n "$_lb_pg_run_as" ]; then
    chown -R "$_lb_pg_run_as" "$pg"
  fi
  # Local socket connections are trusted so that this script can set up the
  # test user; TCP connections (the ones the tests make) need the password.
  _lb_pg_as_owner "$LB_PG_BIN/initdb" -D "$pg/data" -U "$LB_PG_ADMIN_USER" \
    --pwfile="$pg/admin.pw" --auth-local=trust --auth-host=scram-sha-256 \
    -E UTF8 --locale=C.UTF-8 --no-sync >"$pg/initdb.log" 2>&1 || {
      echo "postgres.sh: initdb failed:" >&2
      cat "$pg/initdb.log" >&2
      return 1
    }
  rm -f "$pg/admin.pw"
  # Durability is worthless for a cluster that is deleted after the run.
  cat >>"$pg/data/postgresql.conf" <<EOF
listen_addresses = '127.0.0.1'
unix_socket_directories = '$pg/socket'
fsync = off
synchronous_commit = off
full_page_writes = off
max_connections = 40
shared_buffers = 64MB
EOF
}

# Tries free-looking ports until the server starts: another run may grab the
# same port between the check and the start.
_lb_pg_start_on_free_port() {
  local pg=$1 attempt port
  for attempt in $(seq 1 20); do
    port=$((20000 + RANDOM % 40000))
    _lb_pg_port_in_use "$port" && continue
    if _lb_pg_as_owner "$LB_PG_BIN/pg_ctl" -D "$pg/data" -l "$pg/server.log" \
        -o "-p $port" -w -t 60 start >/dev/null 2>&1; then
      LB_PG_PORT=$port
      return 0
    fi
  done
  echo "postgres.sh: the server did not start; its log:" >&2
  cat "$pg/server.log" >&2 2>/dev/null
  return 1
}

_lb_pg_admin_sql() {
  _lb_pg_as_owner "$LB_PG_BIN/psql" -X -q -v ON_ERROR_STOP=1 -h "$LB_PG_SOCKET_DIR" \
    -p "$LB_PG_PORT" -U "$LB_PG_ADMIN_USER" -d postgres -c "$1" >/dev/null
}

_lb_pg_create_test_user() {
  # pg_signal_backend lets the tests end their own sessions to simulate a
  # dropped connection without needing the superuser.
  _lb_pg_admin_sql "CREATE ROLE $LB_PG_USER LOGIN PASSWORD '$LB_PG_PASSWORD'" &&
    _lb_pg_admin_sql "GRANT pg_signal_backend TO $LB_PG_USER" &&
    _lb_pg_admin_sql "CREATE DATABASE $LB_PG_DATABASE OWNER $LB_PG_USER ENCODING 'UTF8'"
}

lb_start_postgres() {
  local work=$1
  _lb_pg_choose_run_as || return 1
  _lb_pg_dir=$work/pg
  # The unprivileged server user must be able to reach its folder.
  chmod 711 "$work"

  LB_PG_HOST=127.0.0.1
  LB_PG_ADMIN_USER=lb_admin
  LB_PG_ADMIN_PASSWORD=$(_lb_pg_random_secret)
  LB_PG_USER=lb_test
  LB_PG_PASSWORD=$(_lb_pg_random_secret)
  LB_PG_DATABASE=lb_test
  LB_PG_SOCKET_DIR=$_lb_pg_dir/socket

  _lb_pg_init_cluster "$_lb_pg_dir" || return 1
  _lb_pg_start_on_free_port "$_lb_pg_dir" || return 1
  _lb_pg_create_test_user || return 1
  export LB_PG_HOST LB_PG_PORT LB_PG_USER LB_PG_PASSWORD LB_PG_DATABASE \
    LB_PG_ADMIN_USER LB_PG_ADMIN_PASSWORD LB_PG_SOCKET_DIR
}

lb_stop_postgres() {
  [ -n "$_lb_pg_dir" ] || return 0
  if [ -f "$_lb_pg_dir/data/postmaster.pid" ]; then
    # Immediate: nothing in this cluster is worth a clean shutdown.
    _lb_pg_as_owner "$LB_PG_BIN/pg_ctl" -D "$_lb_pg_dir/data" -m immediate -w -t 30 \
      stop >/dev/null 2>&1 || true
  fi
  _lb_pg_dir=""
}
