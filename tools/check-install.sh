#!/bin/sh
# Installs the build into a scratch tree with DESTDIR and checks it: every part in place, the
# menu entry and the AppStream metadata valid, and the installed game answering.
set -e
build=${1:-build}
root="$build/install-check"
rm -rf "$root"
DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null
share="$root/usr/share"
for f in "$root/usr/bin/zapblok" "$share/zapblok/Data/loading.png" "$share/zapblok/Sound" \
         "$share/applications/zapblok.desktop" "$share/metainfo/org.zapblok.zapblok.metainfo.xml"; do
  [ -e "$f" ] || { echo "check-install: missing $f"; exit 1; }
done
for size in 16 24 32 48 64 128 256; do
  [ -s "$share/icons/hicolor/${size}x${size}/apps/zapblok.png" ] || { echo "check-install: no ${size}px icon"; exit 1; }
done
desktop-file-validate "$share/applications/zapblok.desktop"
appstreamcli validate --no-net --pedantic "$share/metainfo/org.zapblok.zapblok.metainfo.xml" >/dev/null
"$root/usr/bin/zapblok" --version >/dev/null
echo "check-install: $root validates"
