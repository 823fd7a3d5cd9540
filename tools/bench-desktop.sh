#!/bin/sh
# The desktop's rows, each against its floor measured in the same run and against its target:
# memory and threads without a GPU, launch to window mapped, window CPU at 3x, frame pacing in
# play, and headless speed. Every build named is measured in the same interleaved rounds, so
# two builds (say, before and after a change) can be compared side by side.
# usage: tools/bench-desktop.sh [-r ROUNDS] BUILD_DIR [BUILD_DIR...]
# Needs Xvfb and xdotool (make bench-desktop installs them).
set -e
rounds=3
if [ "$1" = -r ]; then rounds=$2; shift 2; fi
[ $# -gt 0 ] || set -- build
work=$(mktemp -d /tmp/zapblok-bench.XXXXXX)
xpid=""
trap 'if [ -n "$xpid" ]; then kill $xpid 2>/dev/null || true; fi; rm -rf "$work"' EXIT INT TERM

# A private X server with room for a 3x window (720 x 960).
display=:$((90 + $$ % 100))
Xvfb "$display" -screen 0 1024x1100x24 -nolisten tcp >/dev/null 2>&1 &
xpid=$!
i=0
until DISPLAY=$display xdotool getdisplaygeometry >/dev/null 2>&1; do
    i=$((i + 1)); [ $i -lt 100 ] || { echo "Xvfb did not start"; exit 1; }; sleep 0.05
done
export DISPLAY=$display SDL_AUDIODRIVER=dummy

now() { date +%s%N; }
# A private home beside the build's data, its settings file fresh.
home() {
    h=$work/home; rm -rf "$h"; mkdir -p "$h"
    cp -rL "$1/Data" "$h/Data"; rm -f "$h/Data/settings.dat"; ln -s "$(cd "$1" && pwd)/Sound" "$h/Sound"
    echo "$h"
}
median() { sort -n | awk '{v[NR] = $1} END {print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
cpuTicks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# Waits until a window of that name is mapped (asking again and again: xdotool's own --sync
# looks only twice a second).
waitWindow() {
    k=0
    until xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; do
        k=$((k + 1)); [ $k -lt 2000 ] || return 1
    done
}
stop() { kill "$1" 2>/dev/null || true; wait "$1" 2>/dev/null || true; }
record() { echo "$2" >> "$work/$1"; }  # record ROW VALUE

for round in $(seq "$rounds"); do
    n=0
    for build in "$@"; do
        n=$((n + 1))
        game=$(cd "$build" && pwd)/zapblok
        h=$(home "$build")

        # Launch to window mapped, the game and a bare X client (the floor).
        t0=$(now); "$game" --home "$h" >/dev/null 2>&1 & g=$!; waitWindow '^Zapblok$'; t1=$(now); stop $g
        record "launch.$n" $(( (t1 - t0) / 1000 ))
        t0=$(now); xev -name zapfloor >/dev/null 2>&1 & f=$!; waitWindow '^zapfloor$'; t1=$(now); stop $f
        record launchfloor $(( (t1 - t0) / 1000 ))

        # Memory, threads and window CPU on the title (standing still between its animation
        # steps), then in play with the present log on.
        rm -f "$h/Data/settings.dat"
        "$game" --home "$h" >/dev/null 2>&1 & g=$!; sleep 4
        a=$(cpuTicks $g); sleep 10; b=$(cpuTicks $g)
        record "title.$n" $((b - a))  # ticks of 10 ms in 10 s: tenths of a per cent
        stop $g
        rm -f "$h/Data/settings.dat"
        ZAPBLOK_PRESENT_LOG=$work/present.log "$game" --home "$h" --autoplay --start-level 5 >/dev/null 2>&1 & g=$!
        sleep 4
        a=$(cpuTicks $g); sleep 10; b=$(cpuTicks $g)
        record "play.$n" $((b - a))
        record "hwm.$n" "$(awk '/VmHWM/ {print $2}' /proc/$g/status)"
        record "threads.$n" "$(awk '/Threads/ {print $2}' /proc/$g/status)"
        # A 150 ms stall; the presents from a second after it on must be steady again.
        sleep 6; kill -STOP $g; sleep 0.15; kill -CONT $g; stalled=$(now); sleep 12
        stop $g
        touch "$work/present.log"  # a build without the log reads 0
        awk -v stall=$((stalled / 1000)) -v out="$work" -v n=$n '
            NR > 1 && last[3] >= 0 && $3 >= 0 {
                one = $2 - last[2] == 1
                all++; ones += one
            }
            { last[1] = $1; last[2] = $2; last[3] = $3 }
            END { printf "%.2f\n", 100 * ones / (all ? all : 1) >> (out "/pacing." n) }' "$work/present.log"
        # Presents more than a second after the stall: taken by the counter's own clock, whose
        # zero is unknown, so from the largest gap (the stall) on.
        awk '{ if (NR > 1 && $1 - t > gap) { gap = $1 - t; at = $1 } t = $1; r[NR] = $0 }
             END { for (i = 2; i <= NR; i++) { split(r[i], c); split(r[i - 1], p)
                       if (c[1] > at + 1000000 && p[3] >= 0 && c[3] >= 0) { all++; ones += c[2] - p[2] == 1 } }
                   printf "%.2f\n", 100 * ones / (all ? all : 1) }' "$work/present.log" >> "$work/recovered.$n"
        rm -f "$work/present.log"

        # Headless speed: 60 virtual seconds of autoplay at levels 0, 51 and 98.
        for level in 0 51 98; do
            rm -f "$h/Data/settings.dat"
            t0=$(now); "$game" --headless --home "$h" --autoplay --start-level $level --max-ms 60000 >/dev/null 2>&1; t1=$(now)
            record "headless.$n" $(( 60000000000 / (t1 - t0) ))
        done
    done
done

# The floors the scaler and the headless run are held against: copying the scaled 720 x 960
# frame, and two full-screen copies per frame at memcpy speed (100 frames a virtual second).
bench=$(cd "$1" && pwd)/zapblok_bench
floors=$("$bench" --benchmark_filter='BM_ScaleFrame/1/3|BM_Blit/copy/screen' --benchmark_min_time=0.2 2>/dev/null)
copy3x=$(echo "$floors" | awk '/BM_ScaleFrame\/1\/3/ {for (i = 1; i <= NF; i++) if ($i ~ /^memcpy_us=/) {sub("memcpy_us=", "", $i); print $i}}')
screen=$(echo "$floors" | awk '/BM_Blit\/copy\/screen/ {for (i = 1; i <= NF; i++) if ($i ~ /^memcpy_us=/) {sub("memcpy_us=", "", $i); print $i}}')

m() { median < "$work/$1"; }
echo
echo "Desktop rows: medians of $rounds interleaved rounds (Xvfb; $( [ -e /dev/dri ] && echo "a GPU device is present" || echo "no GPU" ))"
printf "%-40s" "row"; for b in "$@"; do printf "%22s" "$b"; done; printf "   %s\n" "floor, target"
builds=$#
row() {  # row LABEL NAME AWK-PRINT FLOOR-AND-TARGET
    printf "%-40s" "$1"
    i=0; while [ $i -lt $builds ]; do i=$((i + 1)); printf "%22s" "$(m "$2.$i" | awk "{$3}")"; done
    printf "   %s\n" "$4"
}
floorLaunch=$(m launchfloor | awk '{printf "%.3f", $1 / 1e6}')
floorCopy=$(echo "$copy3x" | awk '{printf "%.2f", $1 * 60 / 1e4}')
floorHeadless=$(echo "$screen" | awk '{printf "%d", 1e6 / (100 * 2 * $1)}')
row "memory without a GPU (VmHWM, MB)" hwm 'printf "%.1f", $1 / 1024' "target < 30"
row "threads" threads 'printf "%d", $1' "target <= 3"
row "launch to window mapped (s)" launch 'printf "%.3f", $1 / 1e6' "a bare X client ${floorLaunch} s"
row "window CPU at 3x, title (% of a core)" title 'printf "%.1f", $1 / 10' "floor ${floorCopy}: copying the 2.76 MB frame 60 times a second; target <= 2"
row "window CPU at 3x, play (% of a core)" play 'printf "%.1f", $1 / 10' "floor ${floorCopy}; target <= 2"
row "presents carrying one update, play (%)" pacing 'printf "%.2f", $1' "target >= 99.5 (a 150 ms stall included)"
row "  from 1 s after the stall (%)" recovered 'printf "%.2f", $1' "target >= 99.5"
row "headless, virtual s per wall s" headless 'printf "%d", $1' "floor ${floorHeadless}: two screen copies a frame; target >= 700"
