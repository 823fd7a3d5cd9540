#!/bin/sh
# The game's window carries the generated icon as _NET_WM_ICON, where task bars and window
# switchers read it, and the menu entry's id as its class, by which the desktop pairs it with
# the menu entry; checked on a private Xvfb display.
# usage: window_icon.sh GAME
game=$1
command -v Xvfb >/dev/null && command -v xprop >/dev/null || {
  echo "Xvfb and xprop are needed (packages xvfb and x11-utils: make deps installs them)"; exit 1; }
tmp=$(mktemp -d)
xvfb_pid="" game_pid=""
trap 'kill $game_pid $xvfb_pid 2>/dev/null; wait 2>/dev/null; rm -rf "$tmp"' EXIT
# -displayfd: the server picks a free display and writes its number.
Xvfb -displayfd 3 -screen 0 800x700x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb_pid=$!
tries=0
# Generous waits: on a loaded machine the server and the game take a while to come up.
while [ ! -s "$tmp/display" ] && [ $tries -lt 300 ]; do sleep 0.1; tries=$((tries + 1)); done
[ -s "$tmp/display" ] || { echo "Xvfb did not start:"; cat "$tmp/xvfb.log"; exit 1; }
DISPLAY=:$(cat "$tmp/display")
export DISPLAY
printf '60000 quit\n' >"$tmp/script.txt"
SDL_AUDIODRIVER=dummy HOME="$tmp" XDG_DATA_HOME= "$game" --script "$tmp/script.txt" >"$tmp/game.log" 2>&1 &
game_pid=$!
tries=0
while [ $tries -lt 300 ] && kill -0 $game_pid 2>/dev/null; do
  icon=$(xprop -name Zapblok _NET_WM_ICON 2>/dev/null | head -n 1)
  case "$icon" in
    *"Icon (64 x 64)"*)
      class=$(xprop -name Zapblok WM_CLASS 2>/dev/null)
      case "$class" in
        *'"org.zapblok.zapblok"'*) echo "the window's icon: $icon; its class: $class"; exit 0 ;;
        *) echo "the window's class is not the menu entry's id: $class"; exit 1 ;;
      esac ;;
  esac
  sleep 0.1
  tries=$((tries + 1))
done
echo "no 64 x 64 _NET_WM_ICON on the game's window after $tries tries; xprop says: ${icon:-no window named Zapblok}"
kill -0 $game_pid 2>/dev/null || echo "the game has ended:"
cat "$tmp/game.log"
exit 1
