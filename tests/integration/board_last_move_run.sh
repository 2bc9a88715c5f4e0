#!/bin/sh
# A weekly board whose last move meets its goal pays like a cleared one, so the level player calls
# it cleared: keeping the last two goal pieces for the last move, every seed clears its board and
# some do it with all their moves.
set -u
player="$1"; out=$(mktemp)
trap 'rm -f "$out"' EXIT
"$player" --hold 2 --seeds 4 A/week_1 >"$out" || { echo "the level player failed"; cat "$out"; exit 1; }
awk -F'\t' 'NR > 1 && $3 != "cleared" { bad = 1 } NR > 1 && $3 == "cleared" && $4 == 40 { last = 1 }
            END { exit !(last && !bad) }' "$out" || { echo "a board its last move cleared is not called cleared"; cat "$out"; exit 1; }
