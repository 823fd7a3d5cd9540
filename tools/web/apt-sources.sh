#!/bin/sh
# Makes sure apt has source entries (deb-src), which `apt-get source` needs. When there are none
# they are derived from the binary entries apt already uses, in whichever format those are:
# one-line entries (sources.list, sources.list.d/*.list) give sources.list.d/zapblok-deb-src.list,
# deb822 stanzas (sources.list.d/*.sources) give sources.list.d/zapblok-deb-src.sources. Then apt's
# lists are updated. On any failure nothing it wrote is left behind.
# Usage: apt-sources.sh LOG   (APT_DIR, default /etc/apt; APT_GET, default apt-get, for tests)
log=${1:-/dev/null}
apt_dir=${APT_DIR:-/etc/apt}
apt_get=${APT_GET:-apt-get}
lists="$apt_dir/sources.list.d"
one_line_files() { for f in "$apt_dir/sources.list" "$lists"/*.list; do [ -f "$f" ] && echo "$f"; done; }
deb822_files() { for f in "$lists"/*.sources; do [ -f "$f" ] && echo "$f"; done; }

# Already there: nothing to do.
for f in $(one_line_files); do grep -qsE '^[[:space:]]*deb-src[[:space:]]' "$f" && exit 0; done
for f in $(deb822_files); do grep -qsiE '^Types:.*[[:space:]]deb-src([[:space:]]|$)' "$f" && exit 0; done

advice="add a source entry for bookworm to apt, e.g. the line
  deb-src http://deb.debian.org/debian bookworm main
to $apt_dir/sources.list, then run apt-get update"
[ -d "$lists" ] || mkdir "$lists" 2>/dev/null
if [ ! -w "$lists" ]; then
  echo "build-libs: apt has no deb-src entries and $lists is not writable: as root, $advice" >&2
  exit 1
fi

written=""
cleanup() { [ -n "$written" ] && rm -f $written; }
trap 'cleanup' INT TERM

# One-line entries: "deb [options] URI suite components" becomes "deb-src [options] URI ...".
one=$(one_line_files | xargs -r sed -nE 's/^[[:space:]]*deb([[:space:]])/deb-src\1/p')
# deb822 stanzas whose Types include deb (and that are not switched off) become deb-src stanzas.
stanzas=$(deb822_files | xargs -r awk 'BEGIN { RS = "" }
  {
    n = split($0, line, "\n"); keep = 0; off = 0; out = ""
    for (i = 1; i <= n; i++) {
      if (line[i] ~ /^Types:/) { if (line[i] ~ /[ \t]deb([ \t]|$)/) keep = 1; line[i] = "Types: deb-src" }
      if (line[i] ~ /^Enabled:[ \t]*no/) off = 1
      if (line[i] !~ /^#/) out = out line[i] "\n"
    }
    if (keep && !off) printf "%s\n", out
  }')
if [ -n "$one" ]; then
  printf '# Derived by Zapblok'"'"'s browser build from the deb entries.\n%s\n' "$one" >"$lists/zapblok-deb-src.list.tmp" &&
    mv "$lists/zapblok-deb-src.list.tmp" "$lists/zapblok-deb-src.list" && written="$written $lists/zapblok-deb-src.list"
fi
if [ -n "$stanzas" ]; then
  printf '# Derived by Zapblok'"'"'s browser build from the deb entries.\n%s\n' "$stanzas" >"$lists/zapblok-deb-src.sources.tmp" &&
    mv "$lists/zapblok-deb-src.sources.tmp" "$lists/zapblok-deb-src.sources" && written="$written $lists/zapblok-deb-src.sources"
fi
rm -f "$lists"/zapblok-deb-src.*.tmp
if [ -z "$written" ]; then
  echo "build-libs: apt has neither deb nor deb-src entries in $apt_dir/sources.list or $lists/: $advice" >&2
  exit 1
fi
echo "build-libs: added source entries to apt:$written" >&2
if ! $apt_get update >>"$log" 2>&1; then
  cleanup
  echo "build-libs: apt-get update failed with the derived source entries (now removed again); its output:" >&2
  tail -n 20 "$log" >&2
  exit 1
fi
exit 0
