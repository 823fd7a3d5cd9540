#!/bin/sh
# Prints, for each folder of src/, the folders its #include lines reach, lowest layer first,
# and marks every include that reaches a folder above its own ("UP"). Exits 1 if any does.
# The layers, bottom to top: a file includes only its own folder and the folders below it.
cd "$(dirname "$0")/../src" || exit 2
order="platform core gfx sound level play screens shell"
rank() { n=0; for l in $order; do [ "$l" = "$1" ] && { echo $n; return; }; n=$((n + 1)); done; echo 99; }
status=0
for d in $order; do
  [ -d "$d" ] || continue
  reach=$(grep -ho '^#include "[a-z_]*/' "$d"/*.h "$d"/*.cpp 2>/dev/null | sed 's/#include "//; s#/##' | sort -u)
  mine=$(rank "$d")
  line="$d ->"
  for r in $reach; do
    if [ "$(rank "$r")" -gt "$mine" ]; then line="$line $r(UP)"; status=1; else line="$line $r"; fi
  done
  echo "$line"
done
if [ $status = 1 ]; then
  echo "includes that reach up:"
  for d in $order; do
    mine=$(rank "$d")
    grep -Ho '^#include "[a-z_]*/[^"]*"' "$d"/*.h "$d"/*.cpp 2>/dev/null | while IFS=: read -r f inc; do
      to=$(echo "$inc" | sed 's/#include "//; s#/.*##')
      [ "$(rank "$to")" -gt "$mine" ] && echo "  $f: $inc"
    done
  done
fi
exit $status
