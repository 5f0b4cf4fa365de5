#!/usr/bin/env bash
# The program's way to the login card loads no library that card does not
# need: the database client (and OpenSSL with it), Qt Network, Qt Print
# Support, Qt Charts, the spreadsheet writer and the barcode encoder are
# opened on first use, so the program must not name them as libraries it
# needs. Prints each one it does name and fails.
set -u
program=${1:?usage: check_late_libraries.sh PROGRAM}
needed=$(objdump -p "$program" | awk '$1 == "NEEDED" { print $2 }') || exit 1
[[ -n $needed ]] || { echo "$program: no NEEDED entries read"; exit 1; }
bad=0
for lib in libmariadb libssl libcrypto libQt6Network libQt6PrintSupport libQt6Charts libxlsxwriter libzint; do
  if grep -q "^$lib\." <<<"$needed"; then
    echo "$program needs $lib at start"
    bad=1
  fi
done
exit $bad
