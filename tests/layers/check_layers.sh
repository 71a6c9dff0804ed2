#!/usr/bin/env bash
# Holds the code to its layers: who may include whom, no two files that
# include each other, and no file too long to read.
#   check_layers.sh SOURCE_DIR
set -uo pipefail
cd "$1" || exit 2
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

product_dirs=(campaign battle presentation platform)
includes() { grep -HnE '^#include "' "$@" 2>/dev/null; }

# Lower layers never reach up.
while IFS= read -r line; do fail "battle reaches into the campaign's windows: $line"; done \
  < <(includes battle/*.cpp battle/*.h battle/rules/*.cpp battle/rules/*.h | grep '"campaign/' | grep -v '"campaign/rules/')
while IFS= read -r line; do fail "a lower layer reaches up: $line"; done \
  < <(includes presentation/*.cpp presentation/*.h platform/*.cpp platform/*.h | grep -E '"(campaign|battle)/')
# The two rule folders depend one way: battles on the campaign's rules.
while IFS= read -r line; do fail "campaign rules reach into battle rules: $line"; done \
  < <(includes campaign/rules/*.cpp campaign/rules/*.h | grep '"battle/')
# Rules know nothing of windows.
while IFS= read -r line; do fail "rules include a window layer: $line"; done \
  < <(includes campaign/rules/*.cpp campaign/rules/*.h battle/rules/*.cpp battle/rules/*.h |
      grep -E '"(presentation|campaign/[a-z]+\.h|battle/[a-z]+\.h)' | grep -v '"platform/random.h"')

# No circles: a unit is a .cpp with its .h; two units never include each other.
declare -A deps
for dir in "${product_dirs[@]}" campaign/rules battle/rules; do
  for file in "$dir"/*.cpp "$dir"/*.h; do
    [[ -e $file ]] || continue
    unit=${file%.*}
    for target in $(grep -ohE '^#include "[a-z/_0-9]+\.h"' "$file" | sed -E 's/#include "(.*)\.h"/\1/'); do
      [[ $target == "$unit" ]] && continue
      deps["$unit"]+=" $target"
    done
  done
done
for unit in "${!deps[@]}"; do
  for target in ${deps[$unit]}; do
    if [[ " ${deps[$target]:-} " == *" $unit "* && $unit < $target ]]; then
      fail "include circle: $unit <-> $target"
    fi
  done
done

# Files short enough to read whole.
while IFS= read -r file; do
  lines=$(wc -l <"$file")
  ((lines > 800)) && fail "$file has $lines lines (800 at most)"
done < <(find "${product_dirs[@]}" tests tools bench main.cpp -name '*.cpp' -o -name '*.h' | grep -v '/golden/')

if ((failures)); then
  echo "$failures layer faults"
  exit 1
fi
echo "layers hold"
