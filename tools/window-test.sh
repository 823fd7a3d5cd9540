#!/bin/sh
# The game in a real window, as a player meets it: on a private X server (Xvfb) first without a
# window manager, then under openbox, driven by synthetic input (xdotool). What the window shows
# is read back from the X server (ImageMagick's import) and compared with the game's own
# headless pictures; the run report at exit gives the screen the game ended on.
# Every wait polls with a time limit, so a loaded machine only makes the run slower.
# Usage: window-test.sh BUILD_DIR
set -u
build=$(cd "${1:-build}" && pwd)
game="$build/zapblok"
work=$(mktemp -d /tmp/zapblok-window.XXXXXX)
failures=0
server=""
manager=""
other=""
gamePid=""

cleanup() {
    for p in $gamePid $other $manager $server; do kill "$p" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

say() { echo "window-test: $*"; }
fail() {
    say "FAIL: $*"
    failures=$((failures + 1))
}

# poll SECONDS COMMAND...: runs COMMAND every fifth of a second until it succeeds; 1 on timeout.
poll() {
    limit=$(($1 * 5))
    shift
    n=0
    while ! "$@" >/dev/null 2>&1; do
        n=$((n + 1))
        [ "$n" -ge "$limit" ] && return 1
        sleep 0.2
    done
    return 0
}

# A private home for one run: the generated data copied, the sounds linked, and every desktop
# folder the game may touch inside it.
makeHome() {
    home="$work/$1"
    mkdir -p "$home/run" "$home/config" "$home/share"
    chmod 700 "$home/run"
    cp -r "$build/Data" "$home/Data"
    ln -s "$build/Sound" "$home/Sound"
}

# startGame NAME: the game in a window, its report in NAME.out; sets gamePid and win.
startGame() {
    makeHome "$1"
    HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/share" XDG_RUNTIME_DIR="$home/run" \
        SDL_AUDIODRIVER=dummy "$game" --home "$home" --report >"$work/$1.out" 2>"$work/$1.err" &
    gamePid=$!
    win=""
    if ! poll 30 findWindow; then
        fail "$1: no window appeared"
        cat "$work/$1.err"
        return 1
    fi
    poll 10 viewable || fail "$1: the window is never shown"
}
findWindow() {
    win=$(xdotool search --pid "$gamePid" 2>/dev/null | head -n 1)
    [ -n "$win" ]
}
viewable() { xwininfo -id "$win" | grep -q IsViewable; }

# stopGame NAME: closes the game as the desktop would (SDL turns SIGTERM into a close) and
# checks that it ends cleanly; sets mode to the screen of its report.
stopGame() {
    kill -TERM "$gamePid"
    if ! poll 30 gameGone; then
        fail "$1: did not end after SIGTERM"
        kill -KILL "$gamePid"
    fi
    wait "$gamePid"
    status=$?
    gamePid=""
    [ "$status" = 0 ] || fail "$1: exit status $status"
    mode=$(sed -n 's/.*"mode": \([0-9-]*\).*/\1/p' "$work/$1.out")
}
gameGone() { ! kill -0 "$gamePid" 2>/dev/null; }

# The window's place and size (sets wx, wy, ww, wh), and where the 240 x 320 screen lies in it.
geometry() {
    eval "$(xwininfo -id "$win" | awk '/Absolute upper-left X/ {print "wx=" $4} /Absolute upper-left Y/ {print "wy=" $4}
        /Width:/ {print "ww=" $2} /Height:/ {print "wh=" $2}')"
    sx=$((ww / 240))
    sy=$((wh / 320))
    scale=$((sx < sy ? sx : sy))
    [ "$scale" -lt 1 ] && scale=1
    ox=$(((ww - 240 * scale) / 2))
    oy=$(((wh - 320 * scale) / 2))
}
sizeIs() {
    geometry
    [ "$ww" = "$1" ] && [ "$wh" = "$2" ]
}
sizeIsNot() { ! sizeIs "$1" "$2"; }

# What the window shows, one sample per screen pixel, as a 240 x 320 picture in shown.png.
grab() {
    geometry
    import -window root -crop "$((240 * scale))x$((320 * scale))+$((wx + ox))+$((wy + oy))" "$work/window.png" 2>/dev/null &&
        convert "$work/window.png" +repage -sample 240x320! "$work/shown.png"
}
# shows PICTURE: at least 85 per cent of the window's screen pixels match the picture.
shows() {
    grab || return 1
    differ=$(compare -metric AE -fuzz 12% "$work/shown.png" "$1" null: 2>&1 | cut -d' ' -f1)
    [ -n "$differ" ] && [ "${differ%.*}" -lt 11520 ]
}
showsNot() { grab && ! shows "$1"; }
# The paused window: the taskbar strip across the top (RGB 0, 0, 132) over the game's preview.
paused() {
    grab || return 1
    convert "$work/shown.png" -crop 30x16+205+3 -format '%[fx:int(255*mean.r)] %[fx:int(255*mean.g)] %[fx:int(255*mean.b)]' \
        info: | awk '{ exit !($1 < 12 && $2 < 12 && $3 > 110 && $3 < 150) }'
}
# stillShows PICTURE: the window keeps showing it for about a second and a half.
stillShows() {
    for n in 1 2 3 4 5 6; do
        shows "$1" || return 1
        sleep 0.25
    done
}
# click X Y: one press and release at the screen pixel (X, Y), through the X server's own input.
click() {
    geometry
    xdotool mousemove --window "$win" $((ox + $1 * scale + scale / 2)) $((oy + $2 * scale + scale / 2))
    xdotool click 1
}

for tool in Xvfb openbox xdotool xprop xwininfo xmessage import compare convert; do
    command -v "$tool" >/dev/null || { say "missing $tool"; exit 1; }
done
[ -x "$game" ] || { say "no game at $game"; exit 1; }

# The title menu as the game draws it, from a headless run.
makeHome reference
printf '9000 shot %s\n9100 quit\n' "$work/menu.png" >"$work/menu.txt"
HOME="$home" XDG_RUNTIME_DIR="$home/run" "$game" --headless --home "$home" --script "$work/menu.txt" >/dev/null 2>&1
[ -s "$work/menu.png" ] || { say "no reference picture of the menu"; exit 1; }

# A server of our own on a display number it picks itself.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
server=$!
poll 30 test -s "$work/display" || { say "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
DISPLAY=":$(cat "$work/display")"
export DISPLAY
say "X server on $DISPLAY"

# --- Without a window manager -------------------------------------------------------------
if startGame bare; then
    xprop -id "$win" WM_NORMAL_HINTS | grep -q "minimum size: 240 by 320" ||
        fail "bare: no minimum size in WM_NORMAL_HINTS: $(xprop -id "$win" WM_NORMAL_HINTS | tr '\n' ' ')"
    poll 60 shows "$work/menu.png" || fail "bare: the title menu never shows"
    geometry
    windowed="$ww $wh"
    # No window manager gives the focus: the keys go to the window under the pointer.
    xdotool mousemove --window "$win" 5 5
    xdotool key F11
    poll 20 sizeIs 1280 1024 || fail "bare: full screen left the window at ${ww}x${wh}"
    poll 20 shows "$work/menu.png" || fail "bare: full screen does not show the game"
    xdotool mousemove --window "$win" 5 5
    xdotool key F11
    poll 20 sizeIs $windowed || fail "bare: leaving full screen left the window at ${ww}x${wh}"
    poll 20 shows "$work/menu.png" || fail "bare: the window does not show the game after full screen"
    stopGame bare
fi

# --- Under openbox --------------------------------------------------------------------------
openbox --sm-disable >"$work/openbox.log" 2>&1 &
manager=$!
poll 30 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' || { say "openbox did not start"; exit 1; }

if startGame managed; then
    poll 60 shows "$work/menu.png" || fail "managed: the title menu never shows"
    xdotool windowactivate --sync "$win" >/dev/null 2>&1
    geometry
    windowed="$ww $wh"

    # The window manager keeps the window at least 240 x 320.
    xdotool windowsize "$win" 100 100
    poll 20 sizeIsNot $windowed
    geometry
    [ "$ww" -ge 240 ] && [ "$wh" -ge 320 ] || fail "managed: the window could be made ${ww}x${wh}"
    xdotool windowsize "$win" $windowed
    poll 20 sizeIs $windowed || fail "managed: the window did not take its size back"

    xdotool key F11
    poll 20 sizeIs 1280 1024 || fail "managed: full screen left the window at ${ww}x${wh}"
    poll 20 shows "$work/menu.png" || fail "managed: full screen does not show the game"
    xdotool key F11
    poll 20 sizeIs $windowed || fail "managed: leaving full screen left the window at ${ww}x${wh}"
    poll 20 shows "$work/menu.png" || fail "managed: the window does not show the game after full screen"

    # Another window takes the focus: the game pauses. One click on the "Options" row resumes,
    # and neither the press nor the release opens the options.
    xmessage -geometry +0+0 "another window" >/dev/null 2>&1 &
    other=$!
    if poll 20 sh -c 'xdotool search --class Xmessage | grep -q .'; then
        xdotool windowactivate --sync "$(xdotool search --class Xmessage | head -n 1)" >/dev/null 2>&1
        poll 20 paused || fail "managed: losing the focus did not pause"
        click 120 186
        poll 20 shows "$work/menu.png" || fail "managed: one click did not resume on the title menu"
        stillShows "$work/menu.png" || fail "managed: after the resuming click the game paused again or left the menu"
    else
        fail "managed: the other window never appeared"
    fi

    # The Suspend key pauses; Escape then only resumes (on the title menu its release would
    # otherwise lead to the exit screen).
    xdotool key p
    poll 20 paused || fail "managed: the Suspend key did not pause"
    xdotool key Escape
    poll 20 shows "$work/menu.png" || fail "managed: a key did not resume"
    stillShows "$work/menu.png" || fail "managed: the key that resumed acted on the menu"

    # Running again, a click reaches the menu.
    click 120 186
    poll 20 showsNot "$work/menu.png" || fail "managed: a click after resuming did not leave the menu"
    stopGame managed
    [ "$mode" = 40 ] || fail "managed: a click after resuming did not open the options (ended on screen $mode)"
fi

if [ "$failures" -gt 0 ]; then
    say "$failures failed"
    exit 1
fi
say "all passed"
