#!/bin/sh
# Installs the build into a scratch tree with DESTDIR and checks it: every part in place, the
# menu entry, the AppStream metadata (pedantic: not even a hint) and the man page valid, and the
# installed game answering from its installed data.
set -e
build=${1:-build}
root="$build/install-check"
id=org.zapblok.zapblok
rm -rf "$root"
DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null
share="$root/usr/share"
for f in "$root/usr/bin/zapblok" "$share/zapblok/Data/loading.png" "$share/zapblok/Sound" \
         "$share/applications/$id.desktop" "$share/metainfo/$id.metainfo.xml" "$share/man/man6/zapblok.6"; do
  [ -e "$f" ] || { echo "check-install: missing $f"; exit 1; }
done
for size in 16 24 32 48 64 128 256; do
  [ -s "$share/icons/hicolor/${size}x${size}/apps/$id.png" ] || { echo "check-install: no ${size}px icon"; exit 1; }
done
desktop-file-validate "$share/applications/$id.desktop"
report=$(appstreamcli validate --no-net --pedantic "$share/metainfo/$id.metainfo.xml") || { echo "$report"; exit 1; }
case "$report" in
  *"Validation was successful."*) ;;
  *) echo "check-install: the metainfo is valid only with remarks:"; echo "$report"; exit 1 ;;
esac
sh "$(dirname "$0")/dist/check-man.sh" "$share/man/man6/zapblok.6" "$root/usr/bin/zapblok" >/dev/null
"$root/usr/bin/zapblok" --version >/dev/null
# Installed under /usr but staged elsewhere: found from its own place, it plays a moment.
home=$(mktemp -d)
HOME="$home" XDG_DATA_HOME= "$root/usr/bin/zapblok" --headless --max-ms 2000 >/dev/null
rm -rf "$home"
echo "check-install: $root validates"
