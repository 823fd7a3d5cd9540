#!/bin/sh
# The browser build's source entries for apt, on fixture apt folders: derived from one-line and
# deb822 entries alike, left alone when there are some, a clear stop when there is nothing to
# derive from, and nothing left behind when apt-get update fails.
# usage: apt_sources.sh SOURCE_DIR
script="$1/tools/web/apt-sources.sh"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL ($case): $1"; failures=$((failures + 1)); }

# Runs the script on a fresh apt folder made by the function named $2; apt-get is a stub that
# records its call and succeeds unless APT_FAILS is set.
run() {
  case=$1
  apt="$tmp/$case"
  mkdir -p "$apt/sources.list.d"
  $2 "$apt"
  printf '#!/bin/sh\necho "$@" >>"%s/apt-get.calls"\n[ -z "$APT_FAILS" ]\n' "$apt" >"$tmp/apt-get"
  chmod +x "$tmp/apt-get"
  APT_DIR="$apt" APT_GET="$tmp/apt-get" sh "$script" "$tmp/$case.log" 2>"$tmp/said"
  status=$?
  said=$(cat "$tmp/said")
}

debootstrap() {  # a one-line sources.list and nothing else, as debootstrap leaves it
  rmdir "$1/sources.list.d"
  printf '# comment\ndeb http://deb.debian.org/debian bookworm main\n  deb [arch=amd64] http://security.debian.org/debian-security bookworm-security main\n' >"$1/sources.list"
}
run one-line debootstrap
[ $status = 0 ] || fail "status $status: $said"
[ "$(grep -v '^#' "$apt/sources.list.d/zapblok-deb-src.list")" = "deb-src http://deb.debian.org/debian bookworm main
deb-src [arch=amd64] http://security.debian.org/debian-security bookworm-security main" ] ||
  fail "wrong entries: $(cat "$apt/sources.list.d/zapblok-deb-src.list")"
[ "$(cat "$apt/apt-get.calls")" = update ] || fail "apt-get update not run"

deb822() {  # the Debian 12 image's deb822 file, one stanza switched off
  printf 'Types: deb\nURIs: http://deb.debian.org/debian\nSuites: bookworm bookworm-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n\n# security\nTypes: deb\nURIs: http://deb.debian.org/debian-security\nSuites: bookworm-security\nComponents: main\n\nTypes: deb\nURIs: http://example.org/off\nSuites: bookworm\nComponents: main\nEnabled: no\n' >"$1/sources.list.d/debian.sources"
}
run deb822 deb822
[ $status = 0 ] || fail "status $status: $said"
out="$apt/sources.list.d/zapblok-deb-src.sources"
[ "$(grep -c '^Types: deb-src$' "$out")" = 2 ] && ! grep -q 'example.org\|^Types: deb$' "$out" &&
  grep -q '^Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg$' "$out" || fail "wrong stanzas: $(cat "$out")"
[ ! -e "$apt/sources.list.d/zapblok-deb-src.list" ] || fail "a one-line file from nothing"

both() { debootstrap "$1"; mkdir -p "$1/sources.list.d"; deb822 "$1"; }
run both both
[ $status = 0 ] && [ -s "$apt/sources.list.d/zapblok-deb-src.list" ] && [ -s "$apt/sources.list.d/zapblok-deb-src.sources" ] ||
  fail "status $status, not both formats derived: $said"

has_src() { deb822 "$1"; printf 'deb-src http://deb.debian.org/debian bookworm main\n' >"$1/sources.list"; }
run already has_src
[ $status = 0 ] && [ -z "$(ls "$apt/sources.list.d" | grep zapblok)" ] && [ ! -e "$apt/apt-get.calls" ] ||
  fail "status $status; wrote or updated although deb-src entries were there"

empty() { :; }
run nothing empty
[ $status = 1 ] || fail "status $status"
case "$said" in *"deb-src http://deb.debian.org/debian bookworm main"*"$apt/sources.list"*) ;; *) fail "no advice: $said" ;; esac
[ -z "$(ls "$apt/sources.list.d")" ] || fail "left files: $(ls "$apt/sources.list.d")"

export APT_FAILS=1
run update-fails deb822
[ $status = 1 ] || fail "status $status"
[ "$(ls "$apt/sources.list.d")" = debian.sources ] || fail "left files: $(ls "$apt/sources.list.d")"
case "$said" in *"apt-get update failed"*) ;; *) fail "not told: $said" ;; esac

[ $failures = 0 ] && echo "apt source entries: every layout handled"
exit $failures
