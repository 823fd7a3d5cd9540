#!/bin/sh
# Builds SDL2, libpng and zlib as static WebAssembly libraries from Debian's source packages,
# once, into a prefix cached outside the build folder and keyed by the versions involved.
# Prints the prefix on standard output; everything else goes to a log.
# Usage: tools/web/build-libs.sh [CACHE_ROOT]
set -e
root="${1:-${XDG_CACHE_HOME:-$HOME/.cache}/zapblok/web}"
emver=$(emcc --version 2>/dev/null | sed -n '1s/.* \([0-9][0-9.]*\).*/\1/p')
[ -n "$emver" ] || { echo "build-libs: emcc not found" >&2; exit 1; }
SDL_VERSION=2.26.5
PNG_VERSION=1.6.39
ZLIB_VERSION=1.2.13
prefix="$root/em$emver-sdl$SDL_VERSION-png$PNG_VERSION-z$ZLIB_VERSION"
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi
# One build at a time: a second make waits for the first and then finds the prefix done.
mkdir -p "$root"
exec 9>"$root/.lock"
flock 9
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

export NODE_PATH=/usr/share/nodejs EMSDK_PYTHON=/usr/bin/python3
jobs="${JOBS:-4}"
work="$root/src-$$"
log="$root/build-libs.log"
mkdir -p "$root"
rm -rf "$prefix" "$work"
mkdir -p "$work" "$prefix"
echo "Building the browser libraries once into $prefix (log: $log)" >&2
: > "$log"
# A failed build leaves no half-made prefix or source folder behind.
clean_up() {
  cd "$root" && rm -rf "$work" "$prefix"
}
fail() {
  echo "build-libs: $1 failed; the end of $log:" >&2
  tail -n 30 "$log" >&2
  clean_up
  exit 1
}

# apt-get source needs the source entries of the repositories apt already uses.
sh "$(cd "$(dirname "$0")" && pwd)/apt-sources.sh" "$log" || { clean_up; exit 1; }
cd "$work"
apt-get source -qq libsdl2/bookworm libpng1.6/bookworm zlib/bookworm >>"$log" 2>&1 || fail "apt-get source"
sdl_src=$(ls -d "$work"/libsdl2-*/ | head -n 1)
png_src=$(ls -d "$work"/libpng1.6-*/ | head -n 1)
zlib_src=$(ls -d "$work"/zlib-*/ | head -n 1)

# zlib's CMake build needs files Debian's tarball leaves out; its own configure works.
(cd "$zlib_src" && emconfigure ./configure --static --prefix="$prefix" && emmake make -j"$jobs" libz.a &&
  emmake make install) >>"$log" 2>&1 || fail "zlib"

(mkdir -p png && cd png && emcmake cmake "$png_src" -DCMAKE_BUILD_TYPE=Release -DPNG_SHARED=OFF -DPNG_STATIC=ON \
  -DPNG_EXECUTABLES=OFF -DPNG_TESTS=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_LIBRARY="$prefix/lib/libz.a" \
  -DZLIB_INCLUDE_DIR="$prefix/include" -DCMAKE_INSTALL_PREFIX="$prefix" && cmake --build . -j"$jobs" &&
  cmake --install .) >>"$log" 2>&1 || fail "libpng"

(mkdir -p sdl && cd sdl && emcmake cmake "$sdl_src" -DCMAKE_BUILD_TYPE=Release -DSDL_SHARED=OFF -DSDL_STATIC=ON \
  -DSDL_TEST=OFF -DCMAKE_INSTALL_PREFIX="$prefix" && cmake --build . -j"$jobs" && cmake --install .) \
  >>"$log" 2>&1 || fail "SDL2"

cd "$root"
rm -rf "$work"
touch "$prefix/.complete"
echo "$prefix"
