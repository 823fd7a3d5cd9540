#!/bin/sh
# Installs the built package as a user would (apt-get install ./zapblok_*.deb), plays the
# installed game headless from its installed data, reads its man page, and removes it again.
# usage: deb-check.sh DEB_BUILD
set -e
out=${1:-build-deb}
if [ "$(id -u)" != 0 ]; then
  echo "deb-check installs the package: run it as root (sudo make deb-check)"
  exit 1
fi
deb=$(ls "$out"/zapblok_*.deb)
export DEBIAN_FRONTEND=noninteractive
log=$(mktemp /tmp/zapblok-apt.XXXXXX)
home=$(mktemp -d /tmp/zapblok-home.XXXXXX)
cleanup() {
  apt-get -o DPkg::Lock::Timeout=900 purge -y zapblok >>"$log" 2>&1 || { cat "$log"; echo "deb-check: removing the package failed"; }
  rm -rf "$home" "$log"
}
trap cleanup EXIT
apt-get -o DPkg::Lock::Timeout=900 install -y --no-install-recommends "./$deb" >"$log" 2>&1 || {
  cat "$log"; echo "deb-check: installing $deb failed"; exit 1; }
[ -x /usr/games/zapblok ] && [ -d /usr/share/games/zapblok/Data ] || { echo "deb-check: not in the games layout"; exit 1; }
HOME="$home" XDG_DATA_HOME= /usr/games/zapblok --headless --max-ms 5000 --report >"$home/report.json"
grep -q '"mode": ' "$home/report.json" || { echo "deb-check: the installed game gave no report"; exit 1; }
[ -d "$home/.local/share/zapblok" ] || { echo "deb-check: the installed game made no player's folder"; exit 1; }
man --warnings -l /usr/share/man/man6/zapblok.6.gz >/dev/null
echo "deb-check: $deb installs, plays from /usr/share/games/zapblok and is removed again"
