#!/bin/sh
# Builds the Debian package in a copy of the sources under OUT (dpkg-buildpackage writes its
# results beside the source folder, and the copy keeps the working tree free of obj-*/ and
# debian/zapblok/), then checks it with lintian.
# usage: deb.sh OUT JOBS      (DEB_BUILD_OPTIONS passes through, e.g. nocheck)
set -e
out=${1:-build-deb} jobs=${2:-2}
cd "$(dirname "$0")/../.."
version=$(dpkg-parsechangelog -S Version)
upstream=${version%-*}
src="$out/zapblok-$upstream"
rm -rf "$out"
mkdir -p "$src"
# The files of the project as the working tree has them (committed or not), never build output.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z --cached --others --exclude-standard | xargs -0 sh -c \
    'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' sh | tar --null -T - -cf - | tar -xf - -C "$src"
else
  tar --exclude='./build*' --exclude='./out*' --exclude=node_modules -cf - . | tar -xf - -C "$src"
fi
log="$out/build.log"
echo "Building the package in $src (log: $log)"
if ! (cd "$src" && DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:+$DEB_BUILD_OPTIONS }parallel=$jobs" \
        dpkg-buildpackage -us -uc -b) >"$log" 2>&1; then
  tail -40 "$log"
  echo "dpkg-buildpackage failed; the whole log is $log"
  exit 1
fi
ls "$out"/*.deb
# Errors and warnings fail; the remaining remarks (I:) are shown and listed in the README.
lintian --fail-on error,warning --display-info "$out"/zapblok_*.changes
