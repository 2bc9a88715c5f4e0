#!/bin/sh
# Headless level runs whose touches set off special pieces: a bomb, a cross lit by a bomb, a line
# lying across, a red lightning, a link of eight that leaves a lightning which a tap sets off, and a
# mystery box that opens into the piece it holds.
set -u
app="$1"; fixtures="$2"; out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
levels="$fixtures/maps/GameEx/Resources/Levels"; touches="$fixtures/touches"
failed=0; passed=0
# run NAME LEVEL FRAMES [TOUCHES]: the board dump of the run in $out/NAME
run() {
  set -- "$1" "$2" "$3" ${4:+--touches "$touches/$4"}
  name="$1"; level="$2"; frames="$3"; shift 3
  "$app" --headless --data-dir "$out/data" --map "$levels/level_$level.json" --seed 7 --frames "$frames" \
    --dump-board "$@" >"$out/$name" 2>/dev/null || { echo "$name: the run failed"; failed=$((failed + 1)); }
}
records() { grep -c '"class"' "$out/$1"; }
count() { grep -c "\"$2\": \"$3\"" "$out/$1"; }
check() {
  if [ "$2" = "$3" ]; then passed=$((passed + 1)); else echo "$1: expected $3, got $2"; failed=$((failed + 1)); fi
}

run bomb_before 911 80; run bomb_after 911 83 tap_bomb_911.txt
check "a tapped bomb takes itself and its eight neighbours" "$(($(records bomb_before) - $(records bomb_after)))" 9

run cross_lit 912 139 tap_bomb_912.txt; run cross_after 912 144 tap_bomb_912.txt
check "the bomb's blast lights the cross" "$(grep -A3 '"CrossSugar"' "$out/cross_lit" | grep -c '"ignite"')" 1
check "the lit cross goes off after its fuse" "$(count cross_after class CrossSugar)" 0

run line_before 913 80; run line_after 913 83 tap_line_913.txt
check "a line lying across takes its row of eight" "$(($(records line_before) - $(records line_after)))" 8

run lightning_before 914 80; run lightning_after 914 200 tap_lightning_914.txt
check "a red lightning leaves no red piece" "$(count lightning_after color red)" 0
for kept in blue green yellow undefined; do
  check "a red lightning keeps every $kept piece" "$(count lightning_after color $kept)" "$(count lightning_before color $kept)"
done

run link_made 915 150 link_eight_red_915.txt; run link_after 915 260 link_eight_red_915.txt
check "a link of eight leaves a lightning" "$(count link_made class LightningSugar)" 1
check "the lightning of the link's colour takes the other red pieces" "$(count link_after color red)" 0
check "and goes itself" "$(count link_after class LightningSugar)" 0
"$app" --headless --data-dir "$out/data" --map "$levels/level_915.json" --seed 7 --frames 260 --dump-scene \
  --touches "$touches/link_eight_red_915.txt" >"$out/link_scene" 2>/dev/null
check "the link and its lightning spend one move together" "$(grep -c '"moves": 19' "$out/link_scene")" 1
check "the red goal of 12 counts the eight linked and the two the lightning took" \
  "$(grep -c '"amount": 2$' "$out/link_scene")" 1

run mystery_opened 917 130 link_into_mystery_917.txt
check "a linked mystery box leaves" "$(count mystery_opened class RandomSugar)" 0
check "and the bomb it held comes out" "$(count mystery_opened class BombSugar)" 1

echo "special runs: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
