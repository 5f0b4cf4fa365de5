#!/usr/bin/env bash
# Every shell script of the tree (scripts/, bench/, packaging/, tests/: *.sh
# files and files whose first line names bash or sh) passes shellcheck with
# no finding. shellcheck is required: scripts/setup installs it.
#   tests/check_shell.sh SOURCE_DIR
set -euo pipefail
cd "${1:?usage: check_shell.sh SOURCE_DIR}"
command -v shellcheck >/dev/null || { echo "shellcheck is missing (scripts/setup installs it)" >&2; exit 1; }
files=()
while IFS= read -r f; do
  case "$f" in
    *.sh) files+=("$f") ;;
    *) if head -n1 "$f" | grep -qE '^#!.*[/ ](ba)?sh([[:space:]]|$)'; then files+=("$f"); fi ;;
  esac
done < <(find scripts bench packaging tests -type f ! -name '*.cpp' ! -name '*.h' | sort)
[ ${#files[@]} -gt 0 ] || { echo "no shell scripts found" >&2; exit 1; }
shellcheck -x "${files[@]}"
