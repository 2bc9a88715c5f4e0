#!/bin/sh
# A level won and a level lost by touch script, as level 1 of a new profile: the win screen
# records the pass, its star and best score and pays the first win's gold; the lose screen
# records nothing of the kind.
set -u
app="$1"; fixtures="$2"; out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
mkdir "$out/maps"
cp "$fixtures/maps/GameEx/Resources/Levels/level_941.json" "$out/maps/level_1.json"
run() {
  "$app" --headless --data-dir "$out/$1" --map "$out/maps/level_1.json" --seed 3 --frames 1700 \
    --touches "$fixtures/touches/rounds_$1.txt" >/dev/null 2>&1 || { echo "the $1 run failed"; exit 1; }
  "$app" --headless --data-dir "$out/$1" --profile 2>/dev/null | tr -d ' \n' >"$out/$1.json"
}
expect() {
  grep -q "$2" "$out/$1.json" || { echo "the $1 profile lacks $2:"; cat "$out/$1.json"; exit 1; }
}
run win
expect win '"gold":555,'
expect win '{"mission_id":"mission_001","is_enable":true,"is_pass":true,"star_count":1,"max_score":1638}'
expect win '{"mission_id":"mission_002","is_enable":true,'
run lose
expect lose '"gold":0,'
expect lose '{"mission_id":"mission_001","is_enable":true,"is_pass":false,"star_count":0,"max_score":0}'
echo "result run: 2 passed, 0 failed"
