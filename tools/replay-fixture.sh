#!/bin/sh
# Records tests/replays/autoplay.zbr again: a minute and a half of the autoplayer from start-up
# (long enough to clear the first level), in a fresh player's folder. `make test` plays it back
# and fails when the game no longer ends the same (a change to the rules, the levels, the hints
# or the version); run this on purpose then.
# Usage: replay-fixture.sh BUILD
set -e
build=$1
here="$(cd "$(dirname "$0")/.." && pwd)"
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
XDG_DATA_HOME="$folder" "$build/zapblok" --headless --autoplay --seed 11 --max-ms 90000 \
  --record "$here/tests/replays/autoplay.zbr" --report
XDG_DATA_HOME="$folder/viewer" "$build/zapblok" --headless --replay "$here/tests/replays/autoplay.zbr" --timedemo
ls -l "$here/tests/replays/autoplay.zbr"
