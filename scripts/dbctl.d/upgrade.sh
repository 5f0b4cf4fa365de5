# shellcheck shell=bash
# scripts/dbctl: load, install and upgrade.

DEMO_APP_PASSWORD='Kalisora#2024'

do_load() {
  need_server
  check_tls
  ensure_account_support
  local drops
  drops=$(emit_drop_user_accounts)
  {
    echo "$drops"
    echo "DROP DATABASE IF EXISTS $DBNAME;"
    emit_new_database "${GUDARIN_APP_PASSWORD:-$DEMO_APP_PASSWORD}" demo
  } | client --default-character-set=utf8mb4 || die "loading server/ failed"
}

random_password() { od -An -N15 -tx1 /dev/urandom | tr -d ' \n'; }

do_install() {
  local demo=0 arg
  for arg in "$@"; do
    case "$arg" in
      --demo) demo=1 ;;
      *) die "install: unknown option $arg" ;;
    esac
  done
  if [ "$SYSTEM" -eq 0 ]; then do_start; fi
  need_server
  check_tls
  ensure_account_support
  if database_exists; then
    die "the database $DBNAME exists already: install leaves it alone (upgrade keeps its data; restore replaces it)"
  fi
  local password=${GUDARIN_APP_PASSWORD:-} generated=0
  if [ -z "$password" ]; then password=$(random_password); generated=1; fi
  local admin_nip=${GUDARIN_ADMIN_NIP:-000000000000000001} admin_pass
  admin_pass=$(random_password)
  local what=(demo)
  if [ "$demo" -eq 0 ]; then what=(first_admin "$admin_nip" "$admin_pass"); fi
  { emit_new_database "$password" "${what[@]}"; } | client --default-character-set=utf8mb4 \
    || { client -e "DROP DATABASE IF EXISTS $DBNAME" || true; die "install failed: nothing was kept"; }
  echo "dbctl: the database $DBNAME is installed."
  if [ "$generated" -eq 1 ]; then
    echo "dbctl: password of the application account farmasi_app (put it in /etc/gudarin/gudarin.conf"
    echo "       on every desk as password=...; it is shown this once only):"
    echo "    $password"
  fi
  if [ "$demo" -eq 0 ]; then
    echo "dbctl: the administrator logs in with NIP $admin_nip and this password (change it at the first login):"
    echo "    $admin_pass"
  fi
}


# One upgrade at a time on a server.
take_upgrade_lock() {
  exec 9>>"$LOCKF"
  flock -w 600 9 || die "another upgrade or restore is running (lock $LOCKF)"
}

# Runs a migration stream against database $1, retrying when its DDL gave
# up waiting for running calls, or when its data change was chosen as the
# victim of a deadlock with them (rolled back whole; migrations can be run
# again). The wait is kept short: calls that arrive while a schema change
# waits queue behind it, so a long wait would stall every client; a short
# one lets them through and tries again.
run_migration() {
  local db=$1 f=$2 err
  err=$(mktemp)
  for _ in $(seq 1 "${GUDARIN_UPGRADE_TRIES:-60}"); do
    # (the client stops at the first error: what is left of the stream goes nowhere)
    if { echo "SET SESSION lock_wait_timeout = ${GUDARIN_UPGRADE_LOCK_WAIT:-3}, innodb_lock_wait_timeout = 600;"
         emit_session; emit_migration "$f"; } 2>/dev/null | client --default-character-set=utf8mb4 "$db" 2>"$err"; then
      rm -f "$err"
      return 0
    fi
    if ! grep -qE 'ERROR (1205|1213)' "$err"; then
      cat "$err" >&2
      rm -f "$err"
      return 1
    fi
    sleep 1
  done
  cat "$err" >&2
  rm -f "$err"
  return 1
}

# Applies the migrations not yet recorded in database $1.
apply_migrations() {
  local db=$1 applied f n
  { emit_schema_version_table; } | client --default-character-set=utf8mb4 "$db" \
    || die "upgrade: schema_version failed"
  applied=" $(client -N -B "$db" -e "SELECT sv_number FROM schema_version" | tr '\n' ' ') "
  while IFS= read -r f; do
    n=$(migration_number "$f")
    case "$applied" in *" $n "*) continue ;; esac
    note "applying $(basename "$f")"
    run_migration "$db" "$f" || die "upgrade: migration $(basename "$f") failed: it is not recorded; fix it and run upgrade again"
  done < <(migrations)
}

# Routines, grants and the password, replaced in place.
upgrade_routines_and_grants() {
  local drops
  drops=$(emit_revokes_and_drops)
  { emit_session; emit_routines; emit_grants in_place; emit_require_ssl; emit_password "${GUDARIN_APP_PASSWORD:-}"
    echo "$drops"; } \
    | client --default-character-set=utf8mb4 "$DBNAME" || die "upgrade: routines or grants failed"
}

do_upgrade() {
  need_server
  take_upgrade_lock
  if ! database_exists; then
    note "no database yet: loading it with the demo data"
    do_load
    return
  fi
  check_tls
  ensure_account_support
  emit_files "$SERVER"/schema/00_accounts.sql | client --default-character-set=utf8mb4 "$DBNAME" \
    || die "upgrade: accounts failed"
  apply_migrations "$DBNAME"
  upgrade_routines_and_grants
}
