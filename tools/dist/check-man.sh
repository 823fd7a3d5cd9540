#!/bin/sh
# Checks the man page: man reads it without a warning, and it describes exactly the options
# the game's --help lists.
# usage: check-man.sh MANPAGE GAME
set -e
page=$1 game=$2
warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
[ -z "$warnings" ] || { echo "man warns about $page:"; echo "$warnings"; exit 1; }
# "--option VALUE" in the help's last lines is the form of every option, not one of them.
listed=$("$game" --help | grep -o -- '--[a-z][a-z-]*' | grep -vx -- --option | sort -u)
described=$(MANWIDTH=200 man -l "$page" 2>/dev/null | grep -o -- '--[a-z][a-z-]*' | sort -u)
if [ "$listed" != "$described" ]; then
  echo "the options of --help and of $page differ (< --help, > man page):"
  help=$(mktemp)
  printf '%s\n' "$listed" >"$help"
  printf '%s\n' "$described" | diff "$help" - || true
  rm -f "$help"
  exit 1
fi
echo "$page: reads cleanly, $(echo "$listed" | wc -l) options as in --help"
