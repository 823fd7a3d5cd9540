#!/bin/sh
# Autoplays every level headless, one run per level started straight at it, and writes the
# difficulty table (per level and per band of ten) to docs/levels-report.md, printing it too.
# usage: tools/levels-report.sh BUILD_DIR [JOBS]
set -e
budget=240000

# One level's run in a private home, so each run's settings file stays its own.
run_level() {
    home="$work/home$1"
    mkdir -p "$home"
    cp -r "$build/Data" "$home/Data"
    rm -f "$home/Data/settings.dat"
    ln -s "$build/Sound" "$home/Sound"
    "$build/zapblok" --headless --home "$home" --autoplay --start-level "$1" --levels 1 --report \
        --max-ms "$budget" 2>/dev/null > "$work/report$1"
    rm -rf "$home"
}

# The parallel runs call this script again, one level each.
if [ "$LEVELS_REPORT_WORKER" = 1 ]; then
    work=$2
    build=$3
    run_level "$1"
    exit 0
fi

build=$(cd "${1:-build}" && pwd)
jobs=${2:-4}
out=docs/levels-report.md
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
seq 0 99 | LEVELS_REPORT_WORKER=1 xargs -P "$jobs" -I{} sh "$0" {} "$work" "$build"

for level in $(seq 0 99); do
    printf '%s ' "$level"
    sed -e 's/[{}",]//g' -e 's/: /=/g' "$work/report$level"
done | awk -v budget="$budget" '
function field(name,   i, kv) {
    for (i = 2; i <= NF; i++) { split($i, kv, "="); if (kv[1] == name) return kv[2] }
    return 0
}
{
    level = $1; band = int(level / 10)
    cleared = field("levelsCleared") >= 1
    secs = cleared ? field("clearTicks") / 60 : 0
    row[level] = sprintf("| %d | %s | %.1f | %d | %d | %d | %d | %d | %d |", level + 1, cleared ? "yes" : "NO", secs,
        field("livesLost"), field("ballsLost"), field("startBlocks"), field("powerUpsCaught"),
        field("peakParticles"), field("clearSand"))
    n[band]++; clr[band] += cleared; t[band] += secs; lives[band] += field("livesLost")
    balls[band] += field("ballsLost"); blocks[band] += field("startBlocks"); pu[band] += field("powerUpsCaught")
    peak[band] += field("peakParticles"); sand[band] += field("clearSand")
    if (secs > tmax[band]) tmax[band] = secs
}
END {
    print "# Level difficulty report"
    print ""
    print "Written by `make levels-report`: the built-in player autoplays every level headless on Easy,"
    print "each run started straight at that level (`--start-level N --levels 1`), with a budget of"
    printf "%d virtual seconds. Times are virtual seconds from the level start (Get Ready included) to\n", budget / 1000
    print "its end; sand is the sand pixels in the field when the level was cleared."
    print ""
    print "## Per band of ten (averages)"
    print ""
    print "| levels | cleared | time to clear | longest | lives lost | balls lost | blocks | power-ups caught | peak particles | sand |"
    print "|---|---|---|---|---|---|---|---|---|---|"
    for (b = 0; b < 10; b++)
        printf "| %d-%d | %d/%d | %.1f | %.1f | %.1f | %.1f | %.1f | %.1f | %.0f | %.0f |\n", 10 * b + 1, 10 * b + 10,
            clr[b], n[b], t[b] / n[b], tmax[b], lives[b] / n[b], balls[b] / n[b], blocks[b] / n[b], pu[b] / n[b],
            peak[b] / n[b], sand[b] / n[b]
    print ""
    print "## Per level"
    print ""
    print "| level | cleared | time to clear | lives lost | balls lost | blocks | power-ups caught | peak particles | sand |"
    print "|---|---|---|---|---|---|---|---|---|"
    for (l = 0; l < 100; l++) print row[l]
}' > "$out"
cat "$out"
