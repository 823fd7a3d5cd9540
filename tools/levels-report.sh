#!/bin/sh
# Autoplays every level headless in a matrix of setups, one run per level started straight at
# it, and writes the summary to docs/levels-report.md, printing it too. The fair player plays
# each difficulty with every seed of FAIR_SEEDS; the human-like player (--autoplay-human) each
# difficulty with every seed of HUMAN_SEEDS. LEVELS (0-99, as --start-level takes them) and
# DIFFICULTIES narrow the matrix, e.g. LEVELS="40 41 42" DIFFICULTIES=4 while tuning a level;
# OUT names the file written instead of docs/levels-report.md.
# usage: tools/levels-report.sh BUILD_DIR [JOBS]
set -e
budget=240000
FAIR_SEEDS=${FAIR_SEEDS:-"2 5 17 123 404 999 2024 31337"}
HUMAN_SEEDS=${HUMAN_SEEDS:-"$(seq -s " " 1 96)"}
LEVELS=${LEVELS:-$(seq 0 99)}
DIFFICULTIES=${DIFFICULTIES:-"1 2 3 4"}

# One run in a private home, so each run's files stay its own: bot, difficulty, seed, level.
run_one() {
    name="$1-$2-$3-$4"
    home="$work/home-$name"
    mkdir -p "$home"
    cp -r "$build/Data" "$home/Data"
    rm -f "$home/Data/settings.dat"
    ln -s "$build/Sound" "$home/Sound"
    flag=--autoplay
    [ "$1" = human ] && flag=--autoplay-human
    report=$("$build/zapblok" --headless --home "$home" $flag --difficulty "$2" --seed "$3" --start-level "$4" \
        --levels 1 --report --max-ms "$budget" 2>/dev/null) || true
    echo "$1 $2 $3 $4 $report" > "$work/run-$name"
    rm -rf "$home"
}

# The parallel runs call this script again, one run each.
if [ "$LEVELS_REPORT_WORKER" = 1 ]; then
    work=$2
    build=$3
    set -- $1
    run_one "$@"
    exit 0
fi

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-build}" && pwd)
jobs=${2:-4}
out=${OUT:-docs/levels-report.md}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for d in $DIFFICULTIES; do
    for s in $FAIR_SEEDS; do for l in $LEVELS; do echo "fair $d $s $l"; done; done
    for s in $HUMAN_SEEDS; do for l in $LEVELS; do echo "human $d $s $l"; done; done
done | LEVELS_REPORT_WORKER=1 xargs -P "$jobs" -I{} sh "$0" {} "$work" "$build"

cat "$work"/run-* | sort -k1,1 -k2n -k3n -k4n | awk -v budget="$budget" -f "$here/levels-report.awk" > "$out"
cat "$out"
