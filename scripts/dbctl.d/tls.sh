# shellcheck shell=bash
# scripts/dbctl: TLS, a private CA and the server's certificate.

TLS_CA=gudarin-ca.pem
TLS_CA_KEY=gudarin-ca-key.pem
TLS_CERT=gudarin-server-cert.pem
TLS_KEY=gudarin-server-key.pem

tls_complete() {
  local d=$1
  [ -s "$d/$TLS_CA" ] && [ -s "$d/$TLS_CERT" ] && [ -s "$d/$TLS_KEY" ]
}

# subjectAltName of the server certificate: the loopback, this machine's
# names and addresses, and GUDARIN_TLS_NAMES.
tls_alt_names() {
  local n names=(localhost 127.0.0.1 ::1) out=() seen=" "
  names+=("$(hostname 2>/dev/null || true)" "$(hostname -f 2>/dev/null || true)")
  # shellcheck disable=SC2207
  names+=($(hostname -I 2>/dev/null || true))
  IFS=, read -r -a extra <<<"${GUDARIN_TLS_NAMES:-}"
  names+=("${extra[@]}")
  for n in "${names[@]}"; do
    n=${n// /}
    [ -n "$n" ] || continue
    case "$seen" in *" $n "*) continue ;; esac
    seen="$seen$n "
    if [[ "$n" =~ ^[0-9.]+$ || "$n" == *:* ]]; then out+=("IP:$n"); else out+=("DNS:$n"); fi
  done
  local IFS=,
  echo "${out[*]}"
}

# Writes a new CA and a server certificate signed by it into directory $1
# (keys readable by their owner only). EC keys: made in milliseconds. $2:
# the certificate's extended key usage (default serverAuth).
make_tls() {
  local d=$1 eku=${2:-serverAuth} w
  command -v openssl >/dev/null 2>&1 || die "openssl is needed for the server's certificate (scripts/setup installs it)"
  mkdir -p "$d"
  w=$(mktemp -d "${TMPDIR:-/tmp}/gudarin-tls.XXXXXX")
  if ! (
    set -e
    umask 077
    cd "$w"
    openssl genpkey -algorithm EC -pkeyopt ec_paramgen_curve:P-256 -out ca-key.pem
    openssl req -x509 -new -key ca-key.pem -sha256 -days 3650 -subj "/O=GUDARIN/CN=GUDARIN private CA" \
      -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign" -out ca.pem
    openssl genpkey -algorithm EC -pkeyopt ec_paramgen_curve:P-256 -out server-key.pem
    openssl req -new -key server-key.pem -subj "/O=GUDARIN/CN=$(hostname 2>/dev/null || echo localhost)" -out server.csr
    printf 'subjectAltName=%s\nbasicConstraints=critical,CA:FALSE\nkeyUsage=critical,digitalSignature\nextendedKeyUsage=%s\n' \
      "$(tls_alt_names)" "$eku" >ext.cnf
    openssl x509 -req -in server.csr -CA ca.pem -CAkey ca-key.pem -set_serial "0x$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')" \
      -days 3650 -sha256 -extfile ext.cnf -out server-cert.pem
  ) >"$w/openssl.log" 2>&1; then
    cat "$w/openssl.log" >&2
    rm -rf "$w"
    die "making the server's certificate failed"
  fi
  install -m 600 "$w/ca-key.pem" "$d/$TLS_CA_KEY"
  install -m 600 "$w/server-key.pem" "$d/$TLS_KEY"
  install -m 644 "$w/server-cert.pem" "$d/$TLS_CERT"
  install -m 644 "$w/ca.pem" "$d/$TLS_CA"
  rm -rf "$w"
}

# The private server's CA and certificate, made when missing. With
# GUDARIN_TLS_FROM (tests: many short-lived servers) they are copied from
# that folder, made there once.
ensure_tls() {
  tls_complete "$DB_DIR" && return 0
  if [ -n "${GUDARIN_TLS_FROM:-}" ]; then
    mkdir -p "$GUDARIN_TLS_FROM"
    ( flock 8; tls_complete "$GUDARIN_TLS_FROM" || make_tls "$GUDARIN_TLS_FROM" ) 8>>"$GUDARIN_TLS_FROM/.lock" \
      || die "making the certificate in $GUDARIN_TLS_FROM failed"
    local f
    for f in "$TLS_CA" "$TLS_CERT"; do install -m 644 "$GUDARIN_TLS_FROM/$f" "$DB_DIR/$f"; done
    install -m 600 "$GUDARIN_TLS_FROM/$TLS_KEY" "$DB_DIR/$TLS_KEY"
    return 0
  fi
  note "making a private CA and the server's certificate in $DB_DIR ($TLS_CA is what clients name as ssl-ca=)"
  make_tls "$DB_DIR"
}

# The server on our socket speaks TLS.
tls_active() {
  [ "$(client -N -B -e "SELECT @@have_ssl" 2>/dev/null)" = YES ]
}

# Before the accounts are written: a private server started without TLS
# (by an older dbctl) is restarted with it; a MariaDB service without TLS is
# told how to get it, and its accounts are left without REQUIRE SSL meanwhile
# (clients could not connect at all otherwise).
need_tls() {
  tls_active && return 0
  if [ "$SYSTEM" -eq 0 ]; then
    note "the server runs without TLS: restarting it with its certificate"
    do_stop
    do_start
    tls_active || die "the server did not start with TLS; see $LOG"
  else
    note "WARNING: the MariaDB service on $SOCK has no TLS, so GUDARIN's connections are not encrypted."
    note "         Make a CA and certificate with \"dbctl tls DIR\", give the service ssl_cert, ssl_key and"
    note "         ssl_ca from DIR, restart it and run upgrade again; clients name DIR/$TLS_CA as ssl-ca=."
    return 1
  fi
}
