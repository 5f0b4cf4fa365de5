#!/usr/bin/env bash
# Every C++ file of the tree (src/, tests/, bench/) is laid out as
# .clang-format says: clang-format changes nothing. clang-format is required:
# scripts/setup installs it. To lay a file out: clang-format -i FILE.
#   tests/check_format.sh SOURCE_DIR
set -euo pipefail
cd "${1:?usage: check_format.sh SOURCE_DIR}"
command -v clang-format >/dev/null || { echo "clang-format is missing (scripts/setup installs it)" >&2; exit 1; }
files=()
while IFS= read -r f; do files+=("$f"); done < <(find src tests bench -type f \( -name '*.cpp' -o -name '*.h' \) | sort)
[ ${#files[@]} -gt 0 ] || { echo "no C++ files found" >&2; exit 1; }
clang-format --dry-run --Werror "${files[@]}"
