# Throwaway OpenSSH server for the SSH tunnel tests. Source this file, then call
#   lb_start_sshd [WORK_DIR]   (WORK_DIR: a folder owned by the caller; a
#                               temporary one is made and removed when omitted)
#   lb_stop_sshd               (safe to call twice, and when start failed)
#
# The server listens on 127.0.0.1 on a free port with a host key made for this
# run, allows TCP forwarding and nothing else of interest. After a successful
# start these variables are set and exported:
#   LB_SSH_HOST, LB_SSH_PORT      where the server listens
#   LB_SSH_USER                   the account the tests log on as
#   LB_SSH_PASSWORD               its password (empty when password logon is
#                                 not available, see below)
#   LB_SSH_KEY                    private key file accepted for LB_SSH_USER
#   LB_SSH_HOST_KEY_FILE          the server's private host key; the public
#                                 half is beside it with ".pub" appended
#
# As root a throwaway account with a random password is created for the run
# (sshd checks passwords against the system's account database) and deleted
# by lb_stop_sshd. Without root the server runs as the calling user, who can
# log on with the key only.

LB_SSHD_BIN=${LB_SSHD_BIN:-/usr/sbin/sshd}

_lb_sshd_dir=""
_lb_sshd_own_work=""
_lb_sshd_created_user=""

_lb_sshd_random_hex() {
  head -c "$1" /dev/urandom | od -An -tx1 | tr -d ' \n'
}

# True when something already accepts connections on 127.0.0.1:$1.
_lb_sshd_port_in_use() {
  (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

_lb_sshd_make_keys() {
  local dir=$1
  ssh-keygen -q -t rsa -b 2048 -N '' -C lb-test-host -f "$dir/host_rsa_key" &&
    ssh-keygen -q -t ed25519 -N '' -C lb-test-client -f "$dir/client_key" &&
    cp "$dir/client_key.pub" "$dir/authorized_keys" &&
    chmod 644 "$dir/authorized_keys"
}

_lb_sshd_make_user() {
  if [ "$(id -u)" -ne 0 ]; then
    LB_SSH_USER=$(id -un)
    LB_SSH_PASSWORD=""
    return 0
  fi
  LB_SSH_USER=lbssh$(_lb_sshd_random_hex 4)
  LB_SSH_PASSWORD=$(_lb_sshd_random_hex 12)
  # No home and no shell: the account only needs to open forwarding channels.
  useradd -M -d /nonexistent -s /usr/sbin/nologin "$LB_SSH_USER" || {
    echo "sshd.sh: cannot create the test account $LB_SSH_USER" >&2
    return 1
  }
  _lb_sshd_created_user=$LB_SSH_USER
  printf '%s:%s\n' "$LB_SSH_USER" "$LB_SSH_PASSWORD" | chpasswd || {
    echo "sshd.sh: cannot set the password of $LB_SSH_USER" >&2
    return 1
  }
  # sshd's privilege separation needs this folder; it is missing on machines
  # where the system sshd has never run.
  mkdir -p /run/sshd && chmod 755 /run/sshd
}

_lb_sshd_write_config() {
  local dir=$1 port=$2
  cat >"$dir/sshd_config" <<CONF
Port $port
ListenAddress 127.0.0.1
HostKey $dir/host_rsa_key
PidFile $dir/sshd.pid
UsePAM no
PasswordAuthentication yes
PermitEmptyPasswords no
KbdInteractiveAuthentication no
PubkeyAuthentication yes
AuthorizedKeysFile $dir/authorized_keys
StrictModes no
AllowUsers $LB_SSH_USER
AllowTcpForwarding yes
X11Forwarding no
PermitTTY no
PrintMotd no
MaxStartups 100
MaxAuthTries 20
LoginGraceTime 30
LogLevel VERBOSE
CONF
}

# Tries free-looking ports until the server starts: another run may take the
# same port between the check and the start. In daemon mode sshd binds before
# it detaches, so a taken port makes it exit with an error.
_lb_sshd_start_on_free_port() {
  local dir=$1 attempt port
  for attempt in $(seq 1 20); do
    port=$((20000 + RANDOM % 40000))
    _lb_sshd_port_in_use "$port" && continue
    _lb_sshd_write_config "$dir" "$port"
    if "$LB_SSHD_BIN" -f "$dir/sshd_config" -E "$dir/sshd.log"; then
      LB_SSH_PORT=$port
      return 0
    fi
  done
  echo "sshd.sh: the server did not start; its log:" >&2
  cat "$dir/sshd.log" >&2 2>/dev/null
  return 1
}

_lb_sshd_wait_for_pid_file() {
  local dir=$1 attempt
  for attempt in $(seq 1 50); do
    [ -s "$dir/sshd.pid" ] && return 0
    sleep 0.1
  done
  echo "sshd.sh: the server wrote no pid file" >&2
  return 1
}

lb_start_sshd() {
  local work=${1:-}
  if [ -z "$work" ]; then
    work=$(mktemp -d) || return 1
    _lb_sshd_own_work=$work
  fi
  _lb_sshd_dir=$work/sshd
  # sshd reads authorized_keys as the test account: it must be able to pass
  # through both folders (keys other than that file stay private to us).
  mkdir -p "$_lb_sshd_dir" && chmod 711 "$work" "$_lb_sshd_dir" || return 1

  _lb_sshd_make_keys "$_lb_sshd_dir" || return 1
  _lb_sshd_make_user || return 1
  _lb_sshd_start_on_free_port "$_lb_sshd_dir" || return 1
  _lb_sshd_wait_for_pid_file "$_lb_sshd_dir" || return 1

  LB_SSH_HOST=127.0.0.1
  LB_SSH_KEY=$_lb_sshd_dir/client_key
  LB_SSH_HOST_KEY_FILE=$_lb_sshd_dir/host_rsa_key
  export LB_SSH_HOST LB_SSH_PORT LB_SSH_USER LB_SSH_PASSWORD LB_SSH_KEY LB_SSH_HOST_KEY_FILE
}

_lb_sshd_kill_server() {
  local pid_file=$_lb_sshd_dir/sshd.pid pid attempt
  [ -s "$pid_file" ] || return 0
  pid=$(cat "$pid_file")
  kill "$pid" 2>/dev/null || return 0
  for attempt in $(seq 1 50); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null || true
}

_lb_sshd_remove_user() {
  [ -n "$_lb_sshd_created_user" ] || return 0
  # Connections still open at this point keep processes of the account alive;
  # -f removes it regardless, those processes end with their connections.
  userdel "$_lb_sshd_created_user" 2>/dev/null ||
    userdel -f "$_lb_sshd_created_user" 2>/dev/null || true
  _lb_sshd_created_user=""
}

lb_stop_sshd() {
  [ -n "$_lb_sshd_dir" ] || return 0
  _lb_sshd_kill_server
  _lb_sshd_remove_user
  if [ -n "$_lb_sshd_own_work" ]; then
    rm -rf "$_lb_sshd_own_work"
    _lb_sshd_own_work=""
  fi
  _lb_sshd_dir=""
}
