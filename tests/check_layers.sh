#!/usr/bin/env bash
# Every include between folders of src/ goes downward in this order; a file may
# include its own folder freely. Prints each offending include and fails.
set -u
src=${1:?usage: check_layers.sh SRC_DIR}
order=(base data ui reports shell dialogs screens app)
rank() { local i; for i in "${!order[@]}"; do [[ ${order[$i]} == "$1" ]] && { echo "$i"; return; }; done; echo -1; }
bad=0
while IFS= read -r file; do
  rel=${file#"$src"/}
  own=${rel%%/*}
  own_rank=$(rank "$own")
  if [[ $own_rank -lt 0 ]]; then
    echo "$rel: folder '$own' has no place in the layer order"; bad=1; continue
  fi
  while IFS= read -r line; do
    target=$(sed -E 's/^#include "([a-z]+)\/.*/\1/' <<<"$line")
    [[ $target == "$own" ]] && continue
    t_rank=$(rank "$target")
    if [[ $t_rank -lt 0 || $t_rank -gt $own_rank ]]; then
      echo "$rel: $line (from $own up to $target)"; bad=1
    fi
  done < <(grep -hE '^#include "[a-z]+/' "$file")
done < <(find "$src" -name '*.h' -o -name '*.cpp' | grep -v '/src/[^/]*\.\(h\|cpp\)$' | sort)
exit $bad
