#!/bin/sh
# Runs every libFuzzer target of a fuzz build for a while and reports executions and coverage.
# Usage: run-fuzzers.sh FUZZ_BUILD DATA_BUILD SECONDS [NAME...]  (no names: every target)
# Each target's corpus (FUZZ_BUILD/corpus/NAME) starts from the seeds of tests/fuzz/seeds.txt in
# DATA_BUILD's generated data and the committed regression files, and grows from run to run.
# A crash leaves its input in FUZZ_BUILD/crashes/NAME; copy it to tests/fuzz/regressions/NAME
# once fixed, so the replay test keeps it fixed.
set -u
fuzz_build=$1
data_build=$2
seconds=$3
shift 3
only="$*"
here="$(cd "$(dirname "$0")/../.." && pwd)"
failed=0
printf "%-20s %12s %10s %10s %8s\n" target executions exec/s coverage result
for binary in "$fuzz_build"/fuzz/fuzz_*; do
  name=$(basename "$binary" | sed 's/^fuzz_//')
  if [ -n "$only" ] && ! echo " $only " | grep -q " $name "; then continue; fi
  corpus="$fuzz_build/corpus/$name"
  crashes="$fuzz_build/crashes/$name"
  mkdir -p "$corpus" "$crashes"
  cp "$here/tests/fuzz/regressions/$name"/* "$corpus"/ 2>/dev/null
  grep "^$name " "$here/tests/fuzz/seeds.txt" | while read -r _ pattern; do
    for seed in "$data_build"/$pattern; do
      # Big seeds (music) slow every execution down; the small ones cover the same code.
      [ -f "$seed" ] && [ "$(wc -c < "$seed")" -le 65536 ] && cp "$seed" "$corpus"/
    done
  done
  log="$fuzz_build/fuzz-$name.log"
  "$binary" -max_total_time="$seconds" -max_len=262144 -rss_limit_mb=4096 -print_final_stats=1 \
    -artifact_prefix="$crashes/" "$corpus" > "$log" 2>&1
  rc=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | sed 's/cov: //')
  result=ok
  if [ $rc -ne 0 ]; then result=FAILED; failed=1; fi
  printf "%-20s %12s %10s %10s %8s\n" "$name" "${runs:-?}" "${speed:-?}" "${cov:-?}" "$result"
  [ $rc -ne 0 ] && tail -30 "$log"
done
exit $failed
