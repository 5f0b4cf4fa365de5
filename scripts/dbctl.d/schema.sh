# shellcheck shell=bash
# scripts/dbctl: what server/ holds, as SQL streams, and the accounts they make.

# SQL text literal of $1 (quotes and backslashes escaped).
sql_quote() {
  local v=${1//\\/\\\\}
  v=${v//\'/\'\'}
  printf "'%s'" "$v"
}

# Routines keep the collation of the session that created them: text
# literals in them must compare with the database's columns.
# The session the schema, migrations and routines are made in. A stored
# routine keeps the sql_mode it was made under, whatever the server's own
# setting: it is fixed here, so that QUOTE() (whose backslash escapes the
# account statements rely on) reads back as written even on a server
# configured with NO_BACKSLASH_ESCAPES.
emit_session() {
  echo "SET NAMES utf8mb4 COLLATE utf8mb4_unicode_ci;"
  echo "SET SESSION sql_mode = 'STRICT_TRANS_TABLES,ERROR_FOR_DIVISION_BY_ZERO,NO_AUTO_CREATE_USER,NO_ENGINE_SUBSTITUTION';"
}

emit_files() {
  local f
  for f in "$@"; do
    if [ -e "$f" ]; then echo "-- $f"; cat "$f"; echo; fi
  done
}

emit_schema_version_table() {
  cat <<'SQL'
CREATE TABLE IF NOT EXISTS schema_version (
    sv_number      INT          NOT NULL,
    sv_name        VARCHAR(200) NOT NULL,
    sv_applied_at  DATETIME     NOT NULL DEFAULT CURRENT_TIMESTAMP,
    PRIMARY KEY (sv_number)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
SQL
}

# Migration files in the order of their numbers: NNN_name.sql.
migrations() {
  local f
  for f in "$SERVER"/migrations/[0-9]*.sql; do
    if [ -e "$f" ]; then echo "$f"; fi
  done | sort -V
}

migration_number() { local b; b=$(basename "$1"); echo $((10#${b%%_*})); }

emit_record_migration() {
  echo "INSERT INTO schema_version (sv_number, sv_name) VALUES ($(migration_number "$1"), $(sql_quote "$(basename "$1")"));"
}

# A migration that changes data only runs in one transaction with its
# record: it happens whole or not at all. One that changes the schema
# cannot (MariaDB commits each DDL statement): it is written to be re-run
# (IF NOT EXISTS, IF EXISTS) and recorded only after its last statement.
migration_is_data_only() {
  ! sed -e 's/--.*$//' "$1" | grep -qiE '^[[:space:]]*(CREATE|ALTER|DROP|RENAME|TRUNCATE|GRANT|REVOKE)[[:space:]]'
}

emit_migration() {
  local f=$1
  echo "-- $f"
  if migration_is_data_only "$f"; then
    echo "START TRANSACTION;"
    cat "$f"
    echo
    emit_record_migration "$f"
    echo "COMMIT;"
  else
    cat "$f"
    echo
    emit_record_migration "$f"
  fi
}

# The routine files as the server takes them: every routine is replaced in
# place (CREATE OR REPLACE keeps its grants, and a call never finds it
# missing); a "DROP ... IF EXISTS" before a routine's CREATE is left out.
emit_routines() {
  local f
  for f in "$SERVER"/procedures/*.sql; do
    [ -e "$f" ] || continue
    echo "-- $f"
    sed -E \
      -e '/^[[:space:]]*DROP[[:space:]]+(PROCEDURE|FUNCTION)[[:space:]]+IF[[:space:]]+EXISTS[[:space:]]+[`A-Za-z0-9_.]+[[:space:]]*(\$\$|;|\/\/)[[:space:]]*$/Id' \
      -e 's/^([[:space:]]*)CREATE[[:space:]]+(DEFINER|PROCEDURE|FUNCTION|AGGREGATE)/\1CREATE OR REPLACE \2/I' \
      "$f"
    echo
  done
}

# "TYPE name" (lower case) of every routine the routine files create.
# shellcheck disable=SC2016 # the backquotes are SQL's, in a sed pattern
routines_in_files() {
  cat "$SERVER"/procedures/*.sql 2>/dev/null \
    | sed -nE 's/^[[:space:]]*CREATE[[:space:]]+(OR[[:space:]]+REPLACE[[:space:]]+)?(DEFINER[[:space:]]*=[[:space:]]*[^[:space:]]+[[:space:]]+)?(PROCEDURE|FUNCTION)[[:space:]]+(IF[[:space:]]+NOT[[:space:]]+EXISTS[[:space:]]+)?`?([A-Za-z0-9_]+)`?.*/\3 \5/Ip' \
    | tr '[:lower:]' '[:upper:]' | awk '{print $1, tolower($2)}' | sort -u
}

# "TYPE name" of every grant in the grant files to grantee $1, as the grant
# files write it ("'farmasi_app'@'%'" or "gudarin_pengguna").
grants_in_files() {
  cat "$SERVER"/grants/*.sql 2>/dev/null \
    | sed -nE "s/^[[:space:]]*GRANT[[:space:]]+EXECUTE[[:space:]]+ON[[:space:]]+(PROCEDURE|FUNCTION)[[:space:]]+\`?$DBNAME\`?\.\`?([A-Za-z0-9_]+)\`?[[:space:]]+TO[[:space:]]+$1[[:space:]]*;.*/\1 \2/Ip" \
    | tr '[:lower:]' '[:upper:]' | awk '{print $1, tolower($2)}' | sort -u
}

# The grant files: "whole" as written, "in_place" without their REVOKE ALL
# (upgrade: never a moment without the grants).
emit_grants() {
  local f
  for f in "$SERVER"/grants/*.sql; do
    [ -e "$f" ] || continue
    echo "-- $f"
    if [ "$1" = in_place ]; then
      sed -E '/^[[:space:]]*REVOKE[[:space:]]+ALL[[:space:]]/Id' "$f"
    else
      cat "$f"
    fi
    echo
  done
}

# Every GUDARIN account connects over TLS only, once the server speaks it
# (REQUIRE_SSL, set by check_tls).
REQUIRE_SSL=0
check_tls() {
  if need_tls; then REQUIRE_SSL=1; fi
}

emit_require_ssl() {
  if [ "$REQUIRE_SSL" -eq 1 ]; then
    echo "ALTER USER 'farmasi_app'@'%' REQUIRE SSL;"
  fi
}

emit_password() {
  if [ -n "${1:-}" ]; then
    echo "ALTER USER 'farmasi_app'@'%' IDENTIFIED BY $(sql_quote "$1");"
  fi
}

# What the grant files no longer grant, and the routines that are gone,
# computed from what the server holds now.
emit_revokes_and_drops() {
  # keeps the lines of the server's list ($2: "TYPE name ...") whose
  # "TYPE name" is not in the list of file $1
  not_in() {
    awk -v wanted="$1" 'BEGIN { while ((getline l < wanted) > 0) keep[l] = 1 }
                        { if (!((toupper($1) " " tolower($2)) in keep)) print }'
  }
  local wanted user host acct
  wanted=$(mktemp)
  local acct_sql
  for acct in "'farmasi_app'@'%'" "gudarin_pengguna"; do
    if [ "$acct" = gudarin_pengguna ]; then user=gudarin_pengguna host=""; else user=farmasi_app host="%"; fi
    acct_sql=${acct//\'/\'\'}
    grants_in_files "$acct" >"$wanted"
    client -N -B -e "SELECT Routine_type, Routine_name, Proc_priv FROM mysql.procs_priv
                      WHERE User = '$user' AND Host = '$host' AND Db = '$DBNAME' AND Proc_priv <> ''" \
      | not_in "$wanted" \
      | awk -F'\t' -v db="$DBNAME" -v acct="$acct" \
            '{ printf "REVOKE %s ON %s `%s`.`%s` FROM %s;\n", $3, $1, db, $2, acct }'
    client -N -B -e "SELECT CONCAT('REVOKE ALL PRIVILEGES ON \`', Db, '\`.* FROM $acct_sql;')
                       FROM mysql.db WHERE User = '$user' AND Host = '$host' AND Db = '$DBNAME';
                     SELECT CONCAT('REVOKE ALL PRIVILEGES ON \`', Db, '\`.\`', Table_name, '\` FROM $acct_sql;')
                       FROM mysql.tables_priv WHERE User = '$user' AND Host = '$host' AND Db = '$DBNAME'"
  done
  routines_in_files >"$wanted"
  client -N -B -e "SELECT ROUTINE_TYPE, ROUTINE_NAME FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA = '$DBNAME'" \
    | not_in "$wanted" | awk -F'\t' '{ printf "DROP %s IF EXISTS `%s`;\n", $1, $2 }'
  rm -f "$wanted"
}

# What users' own accounts need of the server: the ed25519 plugin, no
# block of an account after wrong passwords (max_password_errors would let
# anyone keep any user out: the throttle is by source, scripts/login-jaga)
# and the event scheduler that lifts the throttle's refusals. The servers
# dbctl starts have them from their options; a system service gets them set
# now, and a note to make them permanent in its configuration.
ensure_account_support() {
  if [ "$(client -N -B -e "SELECT COUNT(*) FROM information_schema.PLUGINS
                            WHERE PLUGIN_NAME = 'ed25519' AND PLUGIN_STATUS = 'ACTIVE'")" != 1 ]; then
    client -e "INSTALL SONAME 'auth_ed25519'" || die "the server's ed25519 plugin (auth_ed25519) could not be installed"
  fi
  if [ "$(client -N -B -e "SELECT @@GLOBAL.max_password_errors")" != 4294967295 ]; then
    client -e "SET GLOBAL max_password_errors = DEFAULT" || die "max_password_errors could not be reset"
    note "note: max_password_errors reset until the server restarts; remove it from the server's configuration"
  fi
  if [ "$(client -N -B -e "SELECT @@GLOBAL.event_scheduler")" != ON ]; then
    client -e "SET GLOBAL event_scheduler = ON" \
      || note "WARNING: the event scheduler is off: a source the login throttle refused stays refused"
    note "note: event_scheduler = ON set until the server restarts; put it in the server's configuration"
  fi
}

# Users' own accounts ("g" and an 18-digit NIP), as SQL that makes them
# again: kept with a backup, since the database's users log in with them.
emit_user_accounts() {
  local acct
  echo "CREATE ROLE IF NOT EXISTS gudarin_pengguna;"
  client -N -B -e "SELECT CONCAT(QUOTE(User), '@', QUOTE(Host)) FROM mysql.global_priv
                    WHERE User REGEXP '^g[0-9]{18}\$' ORDER BY User" \
    | while IFS= read -r acct; do
        echo "DROP USER IF EXISTS $acct;"
        client -N -B -e "SHOW CREATE USER $acct" | sed 's/$/;/'
        echo "GRANT gudarin_pengguna TO $acct;"
      done
}

# Drops every user account of a database that is about to be replaced.
emit_drop_user_accounts() {
  client -N -B -e "SELECT CONCAT('DROP USER IF EXISTS ', QUOTE(User), '@', QUOTE(Host), ';') FROM mysql.global_priv
                    WHERE User REGEXP '^g[0-9]{18}\$'"
}

database_exists() {
  [ -n "$(client -N -B -e "SHOW DATABASES LIKE '$DBNAME'")" ]
}

# The whole database from server/: $1 the application password, $2 "demo"
# for the demo data or "first_admin NIP PASSWORD" for a first administrator.
emit_new_database() {
  local password=$1
  shift
  echo "CREATE DATABASE $DBNAME CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci;"
  echo "USE $DBNAME;"
  emit_session
  emit_files "$SERVER"/schema/*.sql
  emit_schema_version_table
  local f
  while IFS= read -r f; do emit_migration "$f"; done < <(migrations)
  emit_routines
  emit_grants whole
  emit_require_ssl
  emit_password "$password"
  if [ "$1" = demo ]; then
    emit_files "$SERVER"/seed/*.sql
  else
    echo "SET @first_admin_nip = $(sql_quote "$2"), @first_admin_pass = $(sql_quote "$3");"
    emit_files "$SERVER"/initial/*.sql
  fi
}
