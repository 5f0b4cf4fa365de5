# shellcheck shell=bash
# scripts/dbctl: backup and restore.

# A backup file: header lines "key: value" after the first line
# "GUDARIN-BACKUP 2", ended by an empty line, then the payload: the output of
# mariadb-dump, gzip-compressed. The header gives the payload's size and
# SHA-256, so a file cut short or damaged is told before anything changes;
# its last line, "header-sha256", is the SHA-256 of every header byte before
# it, so a changed header is told as well. The earlier format
# ("GUDARIN-BACKUP 1") has no header checksum: it is restored, with a note,
# since its payload is checked and its header's migrations are compared
# with those in the dump.

BACKUP_MAGIC="GUDARIN-BACKUP 2"
BACKUP_MAGIC_1="GUDARIN-BACKUP 1"
# The users' database accounts in a backup's SQL, between these lines.
ACCOUNTS_BEGIN="-- GUDARIN accounts begin"
ACCOUNTS_END="-- GUDARIN accounts end"
BACKUP_SUFFIX=".gudarin-backup"

backup_dir() { echo "${GUDARIN_BACKUP_DIR:-$ROOT/var/backup}"; }

do_backup() {
  local target="" keep=""
  while [ $# -gt 0 ]; do
    case "$1" in
      --keep) keep=${2:-}; shift 2 || die "backup: --keep needs a number" ;;
      --keep=*) keep=${1#--keep=}; shift ;;
      -*) die "backup: unknown option $1" ;;
      *) target=$1; shift ;;
    esac
  done
  [ -z "$keep" ] || [[ "$keep" =~ ^[1-9][0-9]*$ ]] || die "backup: --keep needs a positive number"
  need_server
  database_exists || die "backup: there is no database $DBNAME"
  local dir file
  if [ -z "$target" ] || [ -d "$target" ]; then
    dir=${target:-$(backup_dir)}
    mkdir -p "$dir"
    file="$dir/$DBNAME-$(date -u +%Y%m%d-%H%M%S)$BACKUP_SUFFIX"
  else
    file=$target
    dir=$(dirname "$file")
  fi
  local payload="$file.partial.$$"
  trap 'rm -f "$payload" "$payload.head" "$payload.sql" "$payload.sql.dump"' EXIT
  local versions
  versions=$(client -N -B "$DBNAME" -e "SELECT sv_number FROM schema_version ORDER BY sv_number" | tr '\n' ' ')
  # One snapshot of every table; clients keep reading and writing meanwhile.
  mariadb-dump --no-defaults --socket="$SOCK" -uroot --default-character-set=utf8mb4 \
    --single-transaction --routines --triggers --events --hex-blob --quick "$DBNAME" \
    >"$payload.sql.dump" || die "backup: mariadb-dump failed"
  # the users' accounts first (restore applies them once the tables are in),
  # so that the dump's own last line still ends the file
  { echo "$ACCOUNTS_BEGIN"; emit_user_accounts; echo "$ACCOUNTS_END"; } >"$payload.sql" \
    || die "backup: the users' accounts could not be read"
  cat "$payload.sql.dump" >>"$payload.sql" && rm -f "$payload.sql.dump"
  gzip -c <"$payload.sql" >"$payload" || die "backup: compression failed"
  rm -f "$payload.sql"
  local size sum
  size=$(stat -c %s "$payload")
  sum=$(sha256sum "$payload" | cut -d' ' -f1)
  {
    echo "$BACKUP_MAGIC"
    echo "database: $DBNAME"
    echo "schema-version: $(echo "$versions" | awk '{print $NF}')"
    echo "migrations: ${versions% }"
    echo "created: $(date -u +%Y-%m-%dT%H:%M:%SZ)"
    echo "server: $(client -N -B -e 'SELECT VERSION()')"
    echo "compression: gzip"
    echo "payload-bytes: $size"
    echo "payload-sha256: $sum"
  } >"$payload.head"
  printf 'header-sha256: %s\n\n' "$(sha256sum <"$payload.head" | cut -d' ' -f1)" >>"$payload.head"
  cat "$payload.head" "$payload" >"$file.tmp.$$" && mv -f "$file.tmp.$$" "$file"
  rm -f "$payload" "$payload.head"
  trap - EXIT
  echo "$file"
  if [ -n "$keep" ]; then
    # the newest $keep backups of this database in that folder stay
    find "$dir" -maxdepth 1 -type f -name "$DBNAME-*$BACKUP_SUFFIX" -printf '%T@ %p\n' \
      | sort -rn | tail -n +$((keep + 1)) | cut -d' ' -f2- | while IFS= read -r f; do
      rm -f -- "$f"
    done
  fi
}

# Reads the header of backup $1 into HDR_* variables; HDR_BYTES is its
# length, HDR_FORMAT 1 or 2, HDR_SIGNED the bytes its checksum covers (format 2).
read_backup_header() {
  local file=$1 line first=1 LC_ALL=C
  HDR_BYTES=0 HDR_SIGNED=0 HDR_FORMAT=""
  HDR_DATABASE="" HDR_VERSION="" HDR_MIGRATIONS="" HDR_CREATED="" HDR_SIZE="" HDR_SHA="" HDR_COMPRESSION=""
  HDR_HEADER_SHA=""
  while IFS= read -r line; do
    if [ "$first" -eq 1 ]; then
      case "$line" in
        "$BACKUP_MAGIC") HDR_FORMAT=2 ;;
        "$BACKUP_MAGIC_1") HDR_FORMAT=1 ;;
        *) return 1 ;;
      esac
      first=0
    elif [ -z "$line" ]; then
      HDR_BYTES=$((HDR_BYTES + 1))
      return 0
    elif [ -n "$HDR_HEADER_SHA" ]; then
      HDR_HEADER_SHA=""  # a line after the header's checksum would not be covered by it
    fi
    case "$line" in
      "database: "*) HDR_DATABASE=${line#database: } ;;
      "schema-version: "*) HDR_VERSION=${line#schema-version: } ;;
      "migrations: "*) HDR_MIGRATIONS=${line#migrations: } ;;
      "created: "*) HDR_CREATED=${line#created: } ;;
      "compression: "*) HDR_COMPRESSION=${line#compression: } ;;
      "payload-bytes: "*) HDR_SIZE=${line#payload-bytes: } ;;
      "payload-sha256: "*) HDR_SHA=${line#payload-sha256: } ;;
      "header-sha256: "*) HDR_HEADER_SHA=${line#header-sha256: }; HDR_SIGNED=$HDR_BYTES ;;
    esac
    HDR_BYTES=$((HDR_BYTES + ${#line} + 1))
    [ "$HDR_BYTES" -lt 4096 ] || return 1
  done < <(head -c 4096 "$file" | LC_ALL=C tr -d '\000')
  return 1
}

# Checks backup $1 whole; dies with the reason when it cannot be restored.
verify_backup() {
  local file=$1
  [ -f "$file" ] || die "restore: no such file: $file; nothing was changed"
  read_backup_header "$file" || die "restore: $file is not a GUDARIN backup (its header is missing or damaged); nothing was changed"
  if [ "$HDR_FORMAT" = 2 ]; then
    if ! [[ "$HDR_HEADER_SHA" =~ ^[0-9a-f]{64}$ ]] \
       || [ "$(head -c "$HDR_SIGNED" "$file" | sha256sum | cut -d' ' -f1)" != "$HDR_HEADER_SHA" ]; then
      die "restore: the header of $file has been changed or damaged (its checksum does not match); nothing was changed"
    fi
  else
    note "note: $file is in the earlier backup format, whose header has no checksum of its own: its data is checked," \
         "and its header's migrations are compared with those in the data"
  fi
  if [ "$HDR_VERSION" != "${HDR_MIGRATIONS##* }" ]; then
    die "restore: the header of $file names schema version $HDR_VERSION, but $HDR_MIGRATIONS as the last" \
      "of its migrations; nothing was changed"
  fi
  [ "$HDR_DATABASE" = "$DBNAME" ] || die "restore: $file is a backup of '$HDR_DATABASE', not of $DBNAME; nothing was changed"
  [ "$HDR_COMPRESSION" = gzip ] || die "restore: $file uses an unknown compression '$HDR_COMPRESSION'; nothing was changed"
  if ! [[ "$HDR_SIZE" =~ ^[0-9]+$ && "$HDR_SHA" =~ ^[0-9a-f]{64}$ ]]; then
    die "restore: the header of $file is damaged; nothing was changed"
  fi
  local size=$(( $(stat -c %s "$file") - HDR_BYTES ))
  if [ "$size" -lt "$HDR_SIZE" ]; then
    die "restore: $file is truncated ($size of $HDR_SIZE bytes of data); nothing was changed"
  elif [ "$size" -gt "$HDR_SIZE" ]; then
    die "restore: $file has $((size - HDR_SIZE)) bytes more than its header says; nothing was changed"
  fi
  [ "$(backup_payload "$file" | sha256sum | cut -d' ' -f1)" = "$HDR_SHA" ] \
    || die "restore: $file is corrupt (its checksum does not match); nothing was changed"
  # the dump itself must have run to its end
  local tailline
  tailline=$(backup_payload "$file" | gzip -dc 2>/dev/null | tail -n 1) \
    || die "restore: $file does not decompress; nothing was changed"
  case "$tailline" in
    "-- Dump completed"*) ;;
    *) die "restore: the dump in $file is incomplete; nothing was changed" ;;
  esac
}

backup_payload() { tail -c +$((HDR_BYTES + 1)) "$1"; }

# The migrations recorded in database $1, "N N ..." (empty without any).
stage_migrations() {
  if [ -n "$(client -N -B -e "SHOW TABLES FROM \`$1\` LIKE 'schema_version'")" ]; then
    client -N -B "$1" -e "SELECT sv_number FROM schema_version ORDER BY sv_number" | tr '\n' ' ' | sed 's/ $//'
  fi
}

# Drops database $1 (a side database of a restore) and dies with the rest.
drop_and_die() {
  client -e "DROP DATABASE IF EXISTS \`$1\`" || true
  shift
  die "$@"
}

# "Table1 Table2 ..." base tables of database $1.
tables_of() {
  client -N -B -e "SELECT TABLE_NAME FROM information_schema.TABLES
                    WHERE TABLE_SCHEMA = '$1' AND TABLE_TYPE = 'BASE TABLE' ORDER BY TABLE_NAME"
}

# "DROP TRIGGER" statements for every trigger of database $1.
drop_triggers_sql() {
  client -N -B -e "SELECT CONCAT('DROP TRIGGER IF EXISTS \`', TRIGGER_SCHEMA, '\`.\`', TRIGGER_NAME, '\`;')
                    FROM information_schema.TRIGGERS WHERE TRIGGER_SCHEMA = '$1'"
}

do_restore() {
  local file="" yes=0
  while [ $# -gt 0 ]; do
    case "$1" in
      --yes) yes=1 ;;
      -*) die "restore: unknown option $1" ;;
      *) [ -z "$file" ] || die "restore: one file only"; file=$1 ;;
    esac
    shift
  done
  [ -n "$file" ] || die "usage: dbctl restore FILE [--yes]"
  need_server
  verify_backup "$file"
  note "backup of $HDR_DATABASE taken $HDR_CREATED, schema version $HDR_VERSION"
  if [ "$yes" -eq 0 ]; then
    [ -t 0 ] || die "restore replaces the database $DBNAME: confirm with --yes"
    local answer
    read -r -p "This replaces everything in the database $DBNAME. Type yes to restore: " answer
    [ "$answer" = yes ] || die "restore: not confirmed; nothing was changed"
  fi
  take_upgrade_lock
  local stage="${DBNAME}_restore" old="${DBNAME}_replaced"
  client -e "DROP DATABASE IF EXISTS \`$stage\`; DROP DATABASE IF EXISTS \`$old\`;
             CREATE DATABASE \`$stage\` CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci;"
  # each table's rows in one transaction (the dump's schema statements commit
  # the one before): one log flush per table instead of one per statement.
  # The dump's events are made DISABLED: they must not run in the side
  # database (the live one keeps its own, which upgrade replaces).
  # shellcheck disable=SC2016 # the backquotes are SQL's, in a sed pattern
  if ! { echo "SET autocommit = 0;"
         backup_payload "$file" | gzip -dc \
           | sed -e "/^$ACCOUNTS_BEGIN\$/,/^$ACCOUNTS_END\$/d" -e '/ EVENT `[^`]*` ON SCHEDULE /s/ ENABLE DO / DISABLE DO /'
         echo "COMMIT;"; } \
         | client --default-character-set=utf8mb4 "$stage"; then
    drop_and_die "$stage" "restore: loading $file failed; nothing was changed"
  fi
  if [ "$(client -N -B -e "SELECT COUNT(*) FROM information_schema.EVENTS
                            WHERE EVENT_SCHEMA = '$stage' AND STATUS = 'ENABLED'")" != 0 ]; then
    drop_and_die "$stage" "restore: an event of $file would run in the side database; nothing was changed"
  fi
  # the header tells the migrations of the data it describes
  local found
  found=$(stage_migrations "$stage")
  if [ "$found" != "$HDR_MIGRATIONS" ] || [ "$HDR_VERSION" != "${found##* }" ]; then
    drop_and_die "$stage" "restore: the header of $file names schema version $HDR_VERSION and migrations" \
      "'$HDR_MIGRATIONS', its data holds '$found'; nothing was changed"
  fi
  # the side database gets this version's schema before it is swapped in
  ( apply_migrations "$stage" ) || { client -e "DROP DATABASE IF EXISTS \`$stage\`" || true
                                     die "restore: bringing the backup to this version failed; nothing was changed"; }
  # One RENAME moves every table at once: the live tables aside, the restored ones in.
  client -e "CREATE DATABASE IF NOT EXISTS \`$DBNAME\` CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci;
             CREATE DATABASE \`$old\` CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci;"
  local renames=() t
  while IFS= read -r t; do [ -n "$t" ] && renames+=("\`$DBNAME\`.\`$t\` TO \`$old\`.\`$t\`"); done < <(tables_of "$DBNAME")
  while IFS= read -r t; do [ -n "$t" ] && renames+=("\`$stage\`.\`$t\` TO \`$DBNAME\`.\`$t\`"); done < <(tables_of "$stage")
  # a table with triggers cannot move to another database: the audit
  # trail's triggers go on both sides and the upgrade below builds them again
  { drop_triggers_sql "$DBNAME"; drop_triggers_sql "$stage"; } | client \
    || { client -e "DROP DATABASE IF EXISTS \`$stage\`; DROP DATABASE IF EXISTS \`$old\`" || true
         upgrade_routines_and_grants
         die "restore: the tables' triggers could not be set aside; nothing was changed"; }
  local IFS=,
  client -e "SET SESSION lock_wait_timeout = 600; RENAME TABLE ${renames[*]}" \
    || { client -e "DROP DATABASE IF EXISTS \`$stage\`; DROP DATABASE IF EXISTS \`$old\`" || true
         unset IFS; upgrade_routines_and_grants
         die "restore: swapping the restored tables in failed; nothing was changed"; }
  unset IFS
  client -e "DROP DATABASE \`$stage\`; DROP DATABASE \`$old\`;"
  # the accounts of the restored users, and no others (a backup from before
  # accounts per user has none: its users make theirs at their first login)
  { emit_drop_user_accounts
    backup_payload "$file" | gzip -dc | sed -n "/^$ACCOUNTS_BEGIN\$/,/^$ACCOUNTS_END\$/p"; } \
    | client --default-character-set=utf8mb4 || note "WARNING: the users' accounts could not be restored"
  exec 9>&-
  do_upgrade
  note "restored $file"
}
