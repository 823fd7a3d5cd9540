#!/bin/sh
# A replay recorded in a real window plays back headless to the same end. The game runs on its
# own Xvfb screen with the desktop's timing, xdotool plays about a minute (a game with keys and
# taps, then the menus), a TERM closes the window as a player would, and the headless playback
# must end in the same state (the report without its two speed measurements).
# Usage: replay_window.sh BUILD
set -u
build=$(cd "$1" && pwd)
work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# A display number nobody uses.
n=$(( ($$ % 400) + 100 ))
while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=":$n"
for i in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done 2>/dev/null
export XDG_DATA_HOME="$work/player" XDG_RUNTIME_DIR="$work/run" SDL_AUDIODRIVER=dummy
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

"$build/zapblok" --seed 21 --start-level 0 --report --record "$work/window.zbr" >"$work/recorded.txt" 2>"$work/game.log" &
game_pid=$!
window=""
for i in $(seq 100); do
  window=$(xdotool search --pid "$game_pid" 2>/dev/null | head -1)
  [ -n "$window" ] && break
  sleep 0.1
done
if [ -z "$window" ]; then
  echo "replay_window: the game's window did not appear"; cat "$work/game.log"; exit 1
fi
xdotool windowfocus --sync "$window" 2>/dev/null
geometry=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
w=${geometry%x*}
h=${geometry#*x}
tap() { xdotool mousemove --window "$window" $(( $1 * w / 240 )) $(( $2 * h / 320 )) click 1; }
keys() { xdotool key --delay 120 "$@"; }

sleep 11                     # the intros, then straight into the first level
i=0
while [ $i -lt 15 ]; do      # about 50 s of play: the paddle left and right, serves, taps
  xdotool keydown Left; sleep 0.7; xdotool keyup Left
  keys space
  xdotool keydown Right; sleep 0.9; xdotool keyup Right
  tap $(( (i * 53) % 240 )) 280
  sleep 0.5
  i=$((i + 1))
done
keys Escape; sleep 1.5       # back to the title menu
tap 120 206; sleep 2         # the high scores
keys Escape; sleep 1
kill -TERM "$game_pid" 2>/dev/null
wait "$game_pid"
status=$?
game_pid=""
if [ $status -ne 0 ] || [ ! -s "$work/window.zbr" ]; then
  echo "replay_window: the windowed run failed ($status)"; cat "$work/game.log"; exit 1
fi

XDG_DATA_HOME="$work/viewer" "$build/zapblok" --headless --report --replay "$work/window.zbr" \
  >"$work/played.txt" 2>"$work/played.log"
status=$?
state() { sed 's/"updatesPerSecond": [0-9]*, "framesPerSecond": [0-9]*, //' "$1"; }
if [ $status -ne 0 ] || [ "$(state "$work/recorded.txt")" != "$(state "$work/played.txt")" ]; then
  echo "replay_window: the playback did not end as the window did"
  echo "window:   $(cat "$work/recorded.txt")"; echo "playback: $(cat "$work/played.txt")"
  cat "$work/played.log"; exit 1
fi
echo "replay_window: $(wc -c <"$work/window.zbr") bytes; the window and the playback ended alike:"
state "$work/played.txt"
