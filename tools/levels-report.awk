# Sums up autoplayed runs for docs/levels-report.md. Each input line is
#   BOT DIFFICULTY SEED LEVEL REPORT
# with BOT fair or human, LEVEL as --start-level takes it (0-99) and REPORT the run's --report
# line (empty when the run gave none). A run meets the rule when it cleared its level in its
# first game (no Game Over before the clear), within the budget, losing at most 4 lives, with
# no stretch over 60 s without a block hit. A field missing from a report fails the run.
function field(name,   at, rest) {
    at = index(report, "\"" name "\": ")
    if (at == 0) { missing = missing (missing == "" ? "" : ", ") name; return -1 }
    rest = substr(report, at + length(name) + 4)
    return rest + 0
}
BEGIN {
    split("Easy Medium Hard Insane", diffName, " ")
    mostLives = 4; longestAllowed = 60000
}
{
    bot = $1; d = $2; seed = $3; level = $4
    report = $0
    sub(/^[^ ]+ [^ ]+ [^ ]+ [^ ]+ ?/, "", report)
    missing = ""
    cleared = field("levelsCleared"); overs = field("gameOvers"); lives = field("livesLost")
    ticks = field("clearTicks"); stall = field("longestStall")
    why = ""
    if (missing != "") why = "report lacks " missing
    else if (cleared < 1) why = overs > 0 ? sprintf("not cleared (%d Game Overs)", overs) : "not cleared"
    else if (overs > 0) why = "cleared after a Game Over"
    else if (ticks * 1000 / 60 > budget) why = "cleared late"
    else if (lives > mostLives) why = sprintf("%d lives lost", lives)
    else if (stall > longestAllowed) why = sprintf("%.0f s without a block hit", stall / 1000)
    ok = why == ""
    if (bot == "human") {
        # The curve: first-game clears, whatever they cost.
        first = missing == "" && cleared >= 1 && overs == 0
        band = int(level / 10)
        hRuns[d, band]++; hClears[d, band] += first
        if (!(seed in hSeeds)) { hSeeds[seed] = 1; hSeedOrder[++hSeedCount] = seed }
        next
    }
    key = d SUBSEP seed
    if (!(key in runs)) { setups[++setupCount] = key }
    runs[key]++; met[key] += ok
    if (!ok) fails[++failCount] = sprintf("| %s | %d | %d | %s |", diffName[d], seed, level, why)
    if (stall > worstStall[key]) { worstStall[key] = stall; worstStallLevel[key] = level }
    if (stall > 30000) longStalls[d]++
    levelRuns[level]++; levelFails[level] += !ok
    if (stall > levelStall[level]) levelStall[level] = stall
    if (lives > levelLives[level]) levelLives[level] = lives
    if (cleared >= 1 && overs == 0) { levelTime[level] += ticks / 60; levelClears[level]++ }
}
END {
    print "# Level difficulty report"
    print ""
    print "Written by `make levels-report`: the built-in player autoplays every level headless, each run"
    print "started straight at that level (`--start-level N --levels 1`) in a new game, on every difficulty"
    printf "with several seeds. Levels are numbered as `--start-level` takes them, 0 to 99 (the game shows\n"
    print "level N as \"Level N+1\"). A run meets the rule when it clears its level in its first game (a clear"
    printf "after a Game Over fails) within %d virtual seconds, losing at most %d lives, with no stretch\n", budget / 1000, mostLives
    print "over 60 s without a block hit."
    print ""
    print "## Fair player: runs that meet the rule"
    print ""
    print "| difficulty | seed | met | longest stall (s) | at level |"
    print "|---|---|---|---|---|"
    for (i = 1; i <= setupCount; i++) {
        key = setups[i]; split(key, part, SUBSEP)
        printf "| %s | %d | %d/%d | %.1f | %d |\n", diffName[part[1]], part[2], met[key], runs[key],
            worstStall[key] / 1000, worstStallLevel[key]
        total += runs[key]; totalMet += met[key]
        if (worstStall[key] > worstAll) worstAll = worstStall[key]
    }
    printf "\nIn all: %d of %d runs meet the rule; the longest stretch without a block hit in any run is %.1f s.\n",
        totalMet, total, worstAll / 1000
    for (d = 1; d <= 4; d++) if (longStalls[d] > 0) printf "%s: %d run(s) with a stretch over 30 s.\n", diffName[d], longStalls[d]
    print ""
    print "## Failures"
    print ""
    if (failCount == 0) print "None."
    else {
        print "| difficulty | seed | level | why |"
        print "|---|---|---|---|"
        for (i = 1; i <= failCount; i++) print fails[i]
    }
    print ""
    print "## Human-like player: first-game clears per band of ten"
    print ""
    print "`--autoplay-human`: sees the ball 200 ms late, foresees straight flights with side-wall bounces"
    printf "only, does not aim and ignores power-ups. Seeds %s; a cell counts the runs cleared in their\n", seedRanges()
    print "first game, whatever lives or time they cost."
    print ""
    print "| levels | Easy | Medium | Hard | Insane |"
    print "|---|---|---|---|---|"
    for (b = 0; b < 10; b++) {
        line = sprintf("| %d-%d |", 10 * b, 10 * b + 9)
        for (d = 1; d <= 4; d++) line = line sprintf(" %d/%d |", hClears[d, b], hRuns[d, b])
        print line
    }
    print ""
    print "## Fair player per level (all setups)"
    print ""
    print "| level | failed | longest stall (s) | most lives lost | mean time to clear (s) |"
    print "|---|---|---|---|---|"
    for (l = 0; l < 100; l++) {
        if (!(l in levelRuns)) continue
        printf "| %d | %d/%d | %.1f | %d | %.1f |\n", l, levelFails[l], levelRuns[l], levelStall[l] / 1000, levelLives[l],
            levelClears[l] ? levelTime[l] / levelClears[l] : 0
    }
}

# The human-like player's seeds as written, runs of consecutive ones as "1-32".
function seedRanges(    list, i, j) {
    list = ""
    for (i = 1; i <= hSeedCount; i = j + 1) {
        for (j = i; j < hSeedCount && hSeedOrder[j + 1] == hSeedOrder[j] + 1; j++) {}
        list = list (list == "" ? "" : ", ") hSeedOrder[i] (j > i ? "-" hSeedOrder[j] : "")
    }
    return list
}
