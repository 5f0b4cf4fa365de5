# shellcheck shell=bash
# scripts/dbctl: a three-node Galera cluster on this machine.
# (The nodes' certificate is made in a subshell that points DB_DIR at their
# shared folder: that change is meant to stay there.)
# shellcheck disable=SC2030,SC2031

GALERA_PROVIDER=${GUDARIN_GALERA_PROVIDER:-/usr/lib/galera/libgalera_smm.so}
CLUSTER_NODES=3
# Group timeouts for nodes on one LAN (server/README.md, "What happens when a
# node dies"): a node that sends nothing for 1.5 s is suspected (Galera: 5 s),
# checked, kept alive and the new membership agreed every 0.25 s, and
# dropped after 3 s at the latest; the others' writes wait about 2 s.
# GUDARIN_CLUSTER_PROVIDER_OPTIONS appends options that win.
CLUSTER_TIMEOUTS="evs.keepalive_period=PT0.25S;evs.inactive_check_period=PT0.25S;evs.join_retrans_period=PT0.25S;evs.suspect_timeout=PT1.5S;evs.inactive_timeout=PT3S;evs.install_timeout=PT3S"

cluster_base_port() {
  local f="$CLUSTER_DIR/ports"
  if [ -f "$f" ]; then
    tr -dc '0-9' <"$f"
  else
    echo "${GUDARIN_CLUSTER_PORT:-30316}"
  fi
}

# Sets the variables of the private-server functions (our_pid, answers,
# running, client) to node $1.
use_node() {
  local n=$1 base
  base=$(cluster_base_port)
  NODE=$n
  DB_DIR="$CLUSTER_DIR/node$n"
  RUN_DIR="$DB_DIR.run"
  SOCK="$RUN_DIR/mysqld.sock"
  PIDF="$RUN_DIR/mysqld.pid"
  LOG="$RUN_DIR/mysqld.log"
  CNF="$RUN_DIR/my.cnf"
  PORT=$((base + n - 1))
  GCOMM_PORT=$((base + 10 + n - 1))
  IST_PORT=$((base + 20 + n - 1))
  SST_PORT=$((base + 30 + n - 1))
}

node_numbers() { seq 1 "$CLUSTER_NODES"; }

# The account the nodes run as when dbctl runs as root: the system's mysql
# account (a state transfer's rsync daemon started by root would drop to
# "nobody" and could not write the joiner's files).
node_user() {
  if [ "$(id -u)" -eq 0 ] && id mysql >/dev/null 2>&1; then echo mysql; fi
}

check_node_number() {
  # shellcheck disable=SC2015 # die is what the false test leads to
  [[ "${1:-}" =~ ^[1-9][0-9]*$ ]] && [ "$1" -le "$CLUSTER_NODES" ] \
    || die "cluster: node number 1..$CLUSTER_NODES expected, not '${1:-}'"
}

# wsrep status variable $1 of the node in use; empty when it does not answer.
wsrep_status() {
  client -N -B -e "SHOW GLOBAL STATUS LIKE '$1'" 2>/dev/null | cut -f2
}

node_state() {
  if our_pid >/dev/null; then
    local s
    s=$(wsrep_status wsrep_local_state_comment)
    echo "${s:-Starting}"
  else
    echo Down
  fi
}

write_node_config() {
  local gcomm="" m base
  base=$(cluster_base_port)
  for m in $(node_numbers); do
    gcomm="$gcomm${gcomm:+,}127.0.0.1:$((base + 10 + m - 1))"
  done
  mkdir -p "$RUN_DIR/tmp"
  # one CA and server certificate for all nodes, beside their data directories
  local tls_dir="$CLUSTER_DIR/tls"
  ( DB_DIR=$tls_dir; mkdir -p "$DB_DIR"; ensure_tls ) || die "cluster: the server certificate could not be made"
  # the nodes' own CA and certificate for the state transfer, where each
  # node is server and client in turn
  local sst_dir="$tls_dir/sst"
  tls_complete "$sst_dir" || make_tls "$sst_dir" serverAuth,clientAuth
  local user=""
  if [ -n "$(node_user)" ]; then
    user="user = $(node_user)"
    chown -R "$(node_user):" "$DB_DIR" "$RUN_DIR" "$tls_dir"
  fi
  cat >"$CNF" <<CNF
[mysqld]
datadir = $DB_DIR
socket = $SOCK
port = $PORT
bind-address = 127.0.0.1
pid-file = $PIDF
log-error = $LOG
tmpdir = $RUN_DIR/tmp
$user
skip-name-resolve
character-set-server = utf8mb4
collation-server = utf8mb4_unicode_ci
innodb-buffer-pool-size = 128M
max-connections = 500
skip-log-bin
binlog-format = ROW
default-storage-engine = InnoDB
innodb-autoinc-lock-mode = 2
# a commit is safe once the other nodes have it; the log is flushed each second
innodb-flush-log-at-trx-commit = 2
ssl-ca = $tls_dir/$TLS_CA
ssl-cert = $tls_dir/$TLS_CERT
ssl-key = $tls_dir/$TLS_KEY
# users' own accounts, and the throttle on their passwords (login_jendela)
plugin-load-add = auth_ed25519
event-scheduler = ON
log-warnings = 2
wsrep-on = ON
wsrep-provider = $GALERA_PROVIDER
wsrep-cluster-name = gudarin
wsrep-cluster-address = gcomm://$gcomm
wsrep-node-name = node$NODE
wsrep-node-address = 127.0.0.1:$GCOMM_PORT
wsrep-node-incoming-address = 127.0.0.1:$PORT
wsrep-sst-method = rsync
wsrep-sst-receive-address = 127.0.0.1:$SST_PORT
wsrep-slave-threads = 2
# group timeouts for a LAN (server/README.md: "What happens when a node dies")
wsrep-provider-options = "gmcast.listen_addr=tcp://127.0.0.1:$GCOMM_PORT;ist.recv_addr=127.0.0.1:$IST_PORT;gcache.size=128M;$CLUSTER_TIMEOUTS${GUDARIN_CLUSTER_PROVIDER_OPTIONS:+;$GUDARIN_CLUSTER_PROVIDER_OPTIONS}"

[sst]
# a joining node's copy of the data goes through stunnel, both ends showing
# a certificate of the cluster's CA
tca = $sst_dir/$TLS_CA
tcert = $sst_dir/$TLS_CERT
tkey = $sst_dir/$TLS_KEY
ssl-mode = VERIFY_CA
CNF
}

# Starts node $NODE (the one in use): "bootstrap" makes it a new cluster of
# its own, otherwise it joins the running ones. Returns once it is Synced.
start_node() {
  local how=${1:-join}
  if our_pid >/dev/null; then
    for _ in $(seq 1 600); do
      [ "$(wsrep_status wsrep_local_state_comment)" = Synced ] && return 0
      our_pid >/dev/null || break
      sleep 0.2
    done
    our_pid >/dev/null && die "node $NODE runs but is not synced; see $LOG"
  fi
  if [ ! -d "$DB_DIR/mysql" ]; then
    mkdir -p "$DB_DIR" "$RUN_DIR/tmp"
    local u; u=$(node_user)
    if [ -n "$u" ]; then
      chown -R "$u:" "$DB_DIR" "$RUN_DIR"
      su -s /bin/sh -c "test -w '$DB_DIR'" "$u" \
        || die "node $NODE: the account $u cannot reach $DB_DIR (a folder above it is closed to others)"
    fi
    TMPDIR="$RUN_DIR/tmp" mariadb-install-db --no-defaults --datadir="$DB_DIR" --user="${u:-$(id -un)}" \
      --auth-root-authentication-method=socket --skip-test-db --tmpdir="$RUN_DIR/tmp" \
      >"$RUN_DIR/install.log" 2>&1 \
      || { cat "$RUN_DIR/install.log" >&2; die "mariadb-install-db failed for node $NODE"; }
  fi
  write_node_config
  await_stopping
  rm -f "$SOCK" "$PIDF"
  local extra=()
  if [ "$how" = bootstrap ]; then extra=(--wsrep-new-cluster); fi
  setsid "$MARIADBD" --defaults-file="$CNF" --datadir="$DB_DIR" "${extra[@]}" \
    </dev/null >>"$RUN_DIR/console.log" 2>&1 8>&- 9>&- &
  local started=$!
  # a joiner may first copy the whole data directory from a donor
  for _ in $(seq 1 3000); do
    if [ "$(our_pid)" = "$started" ] && [ "$(wsrep_status wsrep_local_state_comment)" = Synced ]; then
      return 0
    fi
    kill -0 "$started" 2>/dev/null || break
    sleep 0.1
  done
  [ -f "$LOG" ] && tail -30 "$LOG" >&2
  die "node $NODE did not reach Synced (see $LOG)"
}

# Returns once the node's process has exited (it leaves the group first;
# SIGKILL after GUDARIN_STOP_WAIT seconds, default 60).
stop_node() { stop_ours; }

# The first node that is up and Synced, or nothing.
synced_node() {
  local n
  for n in $(node_numbers); do
    use_node "$n"
    if our_pid >/dev/null && [ "$(wsrep_status wsrep_local_state_comment)" = Synced ]; then
      echo "$n"
      return 0
    fi
  done
  return 1
}

grastate() { sed -n "s/^$2:[[:space:]]*//p" "$CLUSTER_DIR/node$1/grastate.dat" 2>/dev/null; }

# The node to bootstrap a stopped cluster from: the one its last member
# marked safe to bootstrap; else (all of them died) the one that has
# committed most, as the server itself recovers it; node 1 on a new cluster.
bootstrap_candidate() {
  local n best="" best_seq=-2 seq
  for n in $(node_numbers); do
    if [ "$(grastate "$n" safe_to_bootstrap)" = 1 ]; then echo "$n"; return; fi
  done
  for n in $(node_numbers); do
    [ -f "$CLUSTER_DIR/node$n/grastate.dat" ] || continue
    use_node "$n"
    write_node_config
    seq=$("$MARIADBD" --defaults-file="$CNF" --datadir="$DB_DIR" --wsrep-recover --log-error="$RUN_DIR/recover.log" \
            >/dev/null 2>&1; sed -n 's/.*Recovered position: [^:]*:\(-\{0,1\}[0-9]*\).*/\1/p' "$RUN_DIR/recover.log" | tail -1)
    [ -n "$seq" ] || seq=$(grastate "$n" seqno)
    if [ -n "$seq" ] && [ "$seq" -gt "$best_seq" ]; then best=$n; best_seq=$seq; fi
  done
  if [ -z "$best" ]; then echo 1; return; fi
  sed -i 's/^safe_to_bootstrap:.*/safe_to_bootstrap: 1/' "$CLUSTER_DIR/node$best/grastate.dat"
  echo "$best"
}

take_cluster_lock() {
  exec 8>>"$CLUSTER_DIR/cluster.lock"
  flock -w 900 8 || die "another cluster command is running (lock $CLUSTER_DIR/cluster.lock)"
}

cluster_init() {
  [ -f "$GALERA_PROVIDER" ] || die "cluster: the Galera library $GALERA_PROVIDER is missing (apt-get install galera-4)"
  [ -d "$CLUSTER_DIR/mysql" ] && die "cluster: $CLUSTER_DIR holds a single server's data"
  [ -f "$CLUSTER_DIR/ports" ] || echo "${GUDARIN_CLUSTER_PORT:-30316}" >"$CLUSTER_DIR/ports"
  local n
  for n in $(node_numbers); do
    use_node "$n"
    mkdir -p "$DB_DIR" "$RUN_DIR/tmp"
  done
}

cluster_start() {
  cluster_init
  local n first
  if first=$(synced_node); then
    :
  else
    first=$(bootstrap_candidate)
    use_node "$first"
    note "bootstrapping the cluster on node $first"
    start_node bootstrap
  fi
  for n in $(node_numbers); do
    [ "$n" = "$first" ] && continue
    use_node "$n"
    start_node join
  done
  use_node "$first"
  do_upgrade
}

cluster_stop() {
  local n
  # the first node last: it is then the one safe to bootstrap from
  for n in $(node_numbers | sort -rn); do
    use_node "$n"
    stop_node
  done
}

cluster_status() {
  local n size state
  for n in $(node_numbers); do
    use_node "$n"
    state=$(node_state)
    size=0
    if [ "$state" != Down ]; then size=$(wsrep_status wsrep_cluster_size); fi
    echo "node $n 127.0.0.1:$PORT $state size ${size:-0}"
  done
}

cluster_kill() {
  check_node_number "$1"
  use_node "$1"
  local pid start
  pid=$(our_pid) || die "cluster: node $1 is not running"
  start=$(proc_start "$pid") || die "cluster: node $1 is not running"
  kill -KILL "$pid"
  exited_within "$pid" "$start" 10 || die "cluster: node $1 (pid $pid) has not exited"
  rm -f "$PIDF"
  echo "$pid"
}

cluster_rejoin() {
  check_node_number "$1"
  synced_node >/dev/null || die "cluster: no node is running to rejoin (cluster start)"
  use_node "$1"
  start_node join
}

do_cluster() {
  local cmd=${1:-}
  shift || true
  case "$cmd" in
    init) take_cluster_lock; cluster_init ;;
    start) take_cluster_lock; cluster_start ;;
    stop) take_cluster_lock; cluster_stop ;;
    status) cluster_status ;;
    kill) cluster_kill "${1:-}" ;;
    rejoin) take_cluster_lock; cluster_rejoin "${1:-}" ;;
    *) echo "usage: $0 cluster init|start|stop|status|kill N|rejoin N" >&2; exit 2 ;;
  esac
}
