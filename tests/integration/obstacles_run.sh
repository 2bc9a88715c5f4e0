#!/bin/sh
# Headless level runs with scripted links beside obstacles: a two-layer ice loses one layer to the
# first link and goes with the second; a fenced piece in a link stays, freed, and the next link
# takes it.
set -u
app="$1"; fixtures="$2"; out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
levels="$fixtures/maps/GameEx/Resources/Levels"
failed=0
run() {  # map, touches, frames, output
  "$app" --headless --data-dir "$out/data" --map "$levels/$1.json" --seed 3 --frames "$3" \
    --touches "$fixtures/touches/$2.txt" --dump-board >"$out/$4" 2>/dev/null || { echo "$1 did not run"; exit 1; }
}
count() { grep -c "$1" "$out/$2"; }
check() {  # what, actual, expected
  if [ "$2" -ne "$3" ]; then echo "$1: $2, expected $3"; failed=$((failed + 1)); fi
}

run level_931 ice_two_links 60 ice0
run level_931 ice_two_links 200 ice1
run level_931 ice_two_links 300 ice2
check "ice layers at the start" "$(count '"layers": 2' ice0)" 1
check "ice left with one layer after the first link" "$(count '"layers": 1' ice1)" 1
check "ice after the second link" "$(count '"class": "IceSugar"' ice2)" 0

run level_932 fence_two_links 60 fence0
run level_932 fence_two_links 200 fence1
run level_932 fence_two_links 300 fence2
check "fenced pieces at the start" "$(count '"fenced": true' fence0)" 1
check "red pieces after the first link" "$(count '"color": "red"' fence1)" 4
check "fenced pieces after the first link" "$(count '"fenced": true' fence1)" 0
check "red pieces after the second link" "$(count '"color": "red"' fence2)" 1

[ "$failed" -eq 0 ] || exit 1
echo "obstacle runs: 7 passed, 0 failed"
