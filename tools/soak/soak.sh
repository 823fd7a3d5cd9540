#!/bin/sh
# Soaks a sanitizer build: headless autoplayed games over a spread of start levels, seeds and
# difficulties, with random taps, drags and keys on every screen, until MINUTES have passed.
# Fails on any non-zero exit or sanitizer report, and prints the run that showed it.
# Usage: soak.sh SANITIZER_BUILD MINUTES
set -u
build=$(cd "$1" && pwd)
minutes=$2
work="$build/soak"
rm -rf "$work"
mkdir -p "$work/user/Pictures"
# Screenshots (the random keys press F12 too) go to the soak's own folder, not the user's.
export HOME="$work/user" XDG_PICTURES_DIR="$work/user/Pictures"
end=$(( $(date +%s) + minutes * 60 ))
run=0
failed=0
while [ "$(date +%s)" -lt "$end" ]; do
  level=$(( (run * 37) % 100 ))
  seed=$(( run * 7919 + 1 ))
  difficulty=$(( run % 4 + 1 ))
  ms=$(( 120000 + (run % 5) * 60000 ))
  home="$work/home"
  rm -rf "$home"
  mkdir -p "$home"
  cp -r "$build/Data" "$home/Data"
  rm -f "$home/Data/settings.dat"
  ln -s "$build/Sound" "$home/Sound"
  # A settings file at the chosen difficulty: the first run through the menu writes one.
  printf '7400 quit\n' > "$work/first.txt"
  "$build/zapblok" --headless --home "$home" --script "$work/first.txt" > /dev/null 2>&1
  if [ -f "$home/Data/settings.dat" ]; then
    printf "\\00$difficulty\\000\\000\\000" | dd of="$home/Data/settings.dat" bs=1 seek=32 conv=notrunc 2>/dev/null
  fi
  # Random input: taps and drags anywhere (a little off the screen too), and keys, all through.
  awk -v seed="$seed" -v ms="$ms" 'BEGIN {
    srand(seed);
    # Arrows, Space, F12, P and Return; Escape only among the rare random codes, as it leads
    # to the exit screen and would end most runs early.
    keys[0] = 37; keys[1] = 38; keys[2] = 39; keys[3] = 40; keys[4] = 32; keys[5] = 123; keys[6] = 80; keys[7] = 13;
    for (t = 100; t < ms; t += 50 + int(rand() * 900)) {
      x = int(rand() * 260) - 10; y = int(rand() * 340) - 10;
      r = rand();
      if (r < 0.5) { print t, "down", x, y; print t + 30, "move", x + int(rand() * 40) - 20, y; print t + 60, "up", x, y }
      else if (r < 0.9) { k = (rand() < 0.8) ? keys[int(rand() * 8)] : int(rand() * 256); print t, "keydown", k; print t + 40 + int(rand() * 400), "keyup", k }
      else if (r < 0.95) { print t, "blur"; print t + 500, "down", x, y; print t + 520, "up", x, y }
      else { print t, "focus" }
    }
  }' > "$work/input.txt"
  command="$build/zapblok --headless --home $home --autoplay --start-level $level --seed $seed --max-ms $ms --script $work/input.txt --report"
  $command > "$work/out.txt" 2> "$work/err.txt"
  rc=$?
  # Each run's final state (mode, level, score, sand), to see what the soak reached.
  echo "level $level, difficulty $difficulty, seed $seed: $(cat "$work/out.txt")" >> "$work/reports.txt"
  run=$(( run + 1 ))
  if [ $rc -ne 0 ] || grep -q "Sanitizer\|runtime error" "$work/err.txt"; then
    echo "soak: run $run failed (exit $rc, difficulty $difficulty): $command"
    grep -A30 "Sanitizer\|runtime error" "$work/err.txt" | head -60
    cp "$work/input.txt" "$work/failed-input-$run.txt"
    failed=1
    break
  fi
done
echo "soak: $run runs in $minutes minutes, $( [ $failed -eq 0 ] && echo 'no fault' || echo 'FAILED'); final states in $work/reports.txt"
exit $failed
