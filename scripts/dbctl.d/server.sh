# shellcheck shell=bash
# scripts/dbctl: the private server, its pid file and its process.

# The pid of our server: the pid file names a live mariadbd started on our
# data directory. A pid file left by a crash may name nothing, a zombie, or a
# process that got the pid since: none of those is ours.
our_pid() {
  [ "$SYSTEM" -eq 0 ] && [ -f "$PIDF" ] || return 1
  local pid
  pid=$(tr -dc '0-9' <"$PIDF")
  [ -n "$pid" ] && [ -r "/proc/$pid/cmdline" ] || return 1
  [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = mariadbd ] || return 1
  tr '\0' '\n' <"/proc/$pid/cmdline" | grep -qxF -- "--datadir=$DB_DIR" || return 1
  echo "$pid"
}

# The server on our socket answers (and, for the private one, serves our data directory).
answers() {
  local dir
  dir=$(client -N -B -e "SELECT @@datadir" 2>/dev/null) || return 1
  [ "$SYSTEM" -eq 1 ] || [ "${dir%/}" = "$DB_DIR" ]
}

running() {
  if [ "$SYSTEM" -eq 1 ]; then answers; else our_pid >/dev/null && answers; fi
}

# The start time of process $1 (clock ticks since boot) while it lives; a
# zombie has exited (it holds no file and no lock) and gives nothing.
proc_start() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
  stat=${stat##*) }
  # shellcheck disable=SC2086
  set -- $stat
  [ "$1" != Z ] || return 1
  echo "${20}"
}

# Waits until process $1, started at $2 (proc_start), has exited; at most $3
# seconds. A pid taken by another process meanwhile counts as exited.
exited_within() {
  local pid=$1 start=$2 i
  for ((i = 0; i < $3 * 10; i++)); do
    [ "$(proc_start "$pid")" = "$start" ] || return 0
    sleep 0.1
  done
  [ "$(proc_start "$pid")" != "$start" ]
}

# The mariadbd processes on our data directory, with or without a pid file
# (one that is shutting down has removed it already).
datadir_pids() {
  local d pid
  for d in /proc/[0-9]*; do
    pid=${d#/proc/}
    [ "$(cat "$d/comm" 2>/dev/null)" = mariadbd ] || continue
    tr '\0' '\n' <"$d/cmdline" 2>/dev/null | grep -qxF -- "--datadir=$DB_DIR" && echo "$pid"
  done
  return 0
}

# Ends process $1 (SIGTERM, then SIGKILL when it has not exited within
# GUDARIN_STOP_WAIT seconds, default 60) and returns once it has exited;
# dies when even that did not end it.
end_process() {
  local pid=$1 start wait=${GUDARIN_STOP_WAIT:-60}
  start=$(proc_start "$pid") || return 0
  kill -TERM "$pid" 2>/dev/null || true
  exited_within "$pid" "$start" "$wait" && return 0
  note "the server (pid $pid) did not stop within $wait s: killing it"
  kill -KILL "$pid" 2>/dev/null || true
  exited_within "$pid" "$start" 10 || die "the server (pid $pid) has not exited"
}

# One still shutting down holds the data directory's locks until it exits:
# ends it (bounded, as end_process) before a new one starts there.
await_stopping() {
  local pid
  for pid in $(datadir_pids); do
    note "waiting for the server that is stopping (pid $pid) to exit"
    end_process "$pid"
  done
}

not_private() {
  [ "$SYSTEM" -eq 0 ] || die "$1: the server is the MariaDB service on $SOCK (use systemctl)"
}

do_init() {
  not_private init
  if [ -d "$DB_DIR/mysql" ]; then return 0; fi
  [ -f "$DB_DIR/ports" ] && die "$DB_DIR holds a cluster (scripts/dbctl cluster ...)"
  mkdir -p "$DB_DIR" "$RUN_DIR/tmp"
  # a temporary folder of its own: servers set up side by side must not share one
  TMPDIR="$RUN_DIR/tmp" mariadb-install-db --no-defaults --datadir="$DB_DIR" --user="$(id -un)" \
    --auth-root-authentication-method=socket --skip-test-db --tmpdir="$RUN_DIR/tmp" \
    >"$RUN_DIR/install.log" 2>&1 \
    || { cat "$RUN_DIR/install.log" >&2; die "mariadb-install-db failed"; }
  ensure_tls
}

do_start() {
  not_private start
  do_init
  ensure_tls
  mkdir -p "$RUN_DIR/tmp"
  local i pid
  if pid=$(our_pid) && ! { answers && ! tls_active; }; then
    # ours and alive: it answers now or after its recovery
    for i in $(seq 1 300); do
      if answers; then return 0; fi
      our_pid >/dev/null || break
      sleep 0.1
    done
    our_pid >/dev/null && die "the server (pid $pid) runs but does not answer; see $LOG"
  elif our_pid >/dev/null; then
    note "the server runs without TLS: restarting it with its certificate"
    do_stop
  fi
  await_stopping
  rm -f "$SOCK" "$PIDF"
  local uflag=()
  if [ "$(id -u)" -eq 0 ]; then uflag=(--user=root); fi
  # setsid: the server outlives the shell that started it and is not hit by its signals
  setsid "$MARIADBD" --no-defaults --datadir="$DB_DIR" "${uflag[@]}" \
    --bind-address=127.0.0.1 --port="$PORT" --socket="$SOCK" --pid-file="$PIDF" --tmpdir="$RUN_DIR/tmp" \
    --skip-name-resolve --character-set-server=utf8mb4 --collation-server=utf8mb4_unicode_ci \
    --log-error="$LOG" --innodb-buffer-pool-size=256M --max-connections=500 \
    --skip-log-bin --ssl-ca="$DB_DIR/$TLS_CA" --ssl-cert="$DB_DIR/$TLS_CERT" --ssl-key="$DB_DIR/$TLS_KEY" \
    --plugin-load-add=auth_ed25519 --event-scheduler=ON --log-warnings=2 \
    </dev/null >/dev/null 2>&1 &
  local started=$!
  for i in $(seq 1 600); do
    if answers && [ "$(our_pid)" = "$started" ]; then
      return 0
    fi
    kill -0 "$started" 2>/dev/null || break
    sleep 0.1
  done
  [ -f "$LOG" ] && tail -20 "$LOG" >&2
  die "server did not answer on port $PORT"
}

# Returns once our server's process has exited (not merely stopped
# answering: until it exits it holds the data directory's locks).
do_stop() {
  not_private stop
  stop_ours
}

# Ends the server of $DB_DIR (a single server or a cluster node) and returns
# once its process has exited.
stop_ours() {
  local pid
  if pid=$(our_pid); then
    end_process "$pid"
  elif [ -f "$PIDF" ]; then
    note "the pid file names no server of ours (pid $(tr -dc '0-9' <"$PIDF")): that process is left alone"
  fi
  rm -f "$PIDF"
  # ours without a pid file to trust (or one already shutting down: it
  # removes its pid file before it has exited)
  for pid in $(datadir_pids); do end_process "$pid"; done
}


need_server() {
  if [ "$SYSTEM" -eq 1 ]; then
    running || die "the MariaDB service does not answer on $SOCK (systemctl start mariadb)"
  else
    running || die "server is not running (scripts/dbctl start)"
  fi
}
