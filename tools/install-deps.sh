#!/bin/sh
# Installs the Debian packages given as arguments when any is missing.
# As root it runs apt-get quietly (its output goes to a log, shown only when it fails);
# otherwise it prints the exact command to run and stops, and the make target (DEPS_TARGET,
# default deps) that installs this set.
missing=""
for p in "$@"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" = "0" ]; then
  echo "Installing:$missing"
  log=$(mktemp /tmp/zapblok-apt.XXXXXX)
  export DEBIAN_FRONTEND=noninteractive
  if apt-get update >"$log" 2>&1 && apt-get install -y $missing >>"$log" 2>&1; then
    rm -f "$log"
  else
    cat "$log"
    echo "apt-get failed; its output is above (and in $log)"
    exit 1
  fi
else
  echo "Missing packages:$missing"
  echo "Run: sudo apt-get update && sudo apt-get install -y$missing"
  echo "(or: sudo make ${DEPS_TARGET:-deps})"
  exit 1
fi
