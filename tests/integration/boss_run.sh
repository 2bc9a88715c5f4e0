#!/bin/sh
# Touch-script runs of a boss level of four moves (level_955: level_941's board with a boss of
# 1300 hit points, stunned by the first link): the hp falls with each link and the fourth link kills
# the boss, a win; links that deal less leave it alive when the moves run out, a loss; a boss level
# whose script cannot be read fails to load with the script's name; without a script beside the
# map the game's own is read. The first role plays at its top level: an attack of 300 a removal.
set -u
app="$1"; fixtures="$2"; out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
map="$fixtures/maps/GameEx/Resources/Levels/level_955.json"
run() {  # touches frames name
  "$app" --headless --data-dir "$out/data" --map "$map" --level 955 --seed 3 --frames "$2" --role role_101 --role-level 20 \
    --touches "$fixtures/touches/rounds_$1.txt" --dump-scene >"$out/$3" 2>/dev/null || { echo "the $3 run failed"; exit 1; }
}
expect() {
  tr -d ' \n' <"$out/$1" | grep -q "$2" || { echo "the $1 run lacks $2:"; cat "$out/$1"; exit 1; }
}
run win 220 start;  expect start '"moves":4,.*"verdict":null,"hp":1300}'
run win 280 one;   expect one '"moves":3,.*"verdict":null,"hp":1000}'
run win 460 two;   expect two '"moves":2,.*"verdict":null,"hp":680}'
run win 580 three; expect three '"moves":1,.*"verdict":null,"hp":330}'
run win 860 win;   expect win '"moves":0,.*"verdict":"win","hp":-170}'
run lose 860 lose; expect lose '"moves":0,.*"verdict":"lose","hp":400}'
cp "$map" "$out/level_955.json"
if "$app" --headless --data-dir "$out/data" --map "$out/level_955.json" --level 955 --frames 10 2>"$out/err" >/dev/null; then
  echo "a boss level without its script loaded"; exit 1
fi
grep -q 'boss_955' "$out/err" || { echo "the load error does not name the script:"; cat "$out/err"; exit 1; }
# With no script beside the map, the game's own script of that level is taken.
"$app" --headless --data-dir "$out/data" --map "$out/level_955.json" --level 105 --frames 10 --dump-scene \
  >"$out/own" 2>/dev/null || { echo "the run with the game's own script failed"; exit 1; }
expect own '"hp":60}'
# One move of three reds deals 300: a boss of 300 hit points falls to exactly 0 and the level is won;
# one of 301 is left at 1 and the level is lost.
for case in 957:win:0 958:lose:1; do
  level=${case%%:*}; rest=${case#*:}; verdict=${rest%%:*}; hp=${rest#*:}
  "$app" --headless --data-dir "$out/data" --map "$fixtures/maps/GameEx/Resources/Levels/level_$level.json" --seed 3 \
    --frames 700 --role role_101 --role-level 20 --touches "$fixtures/touches/link_three_red.txt" --dump-scene \
    >"$out/exact_$level" 2>/dev/null || { echo "the level_$level run failed"; exit 1; }
  expect "exact_$level" "\"moves\":0,.*\"verdict\":\"$verdict\",\"hp\":$hp}"
done
echo "boss run: 10 passed, 0 failed"
