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
    --touches "$fixtures/touches/$2" --dump-scene --dump-ui >"$out/$1.dump" 2>/dev/null || { echo "the $1 run failed"; exit 1; }
  tr -d ' \n' <"$out/$1.dump" >"$out/$1.run"
  "$app" --headless --data-dir "$out/$1" --profile 2>/dev/null | tr -d ' \n' >"$out/$1.json"
}
expect() {
  grep -q "$3" "$out/$1.$2" || { echo "the $1 $2 lacks $3:"; cat "$out/$1.$2"; exit 1; }
}
# Each run first ends the way it is named, on its own end screen.
run win rounds_win.txt
expect win run '"verdict":"win"}{"scene":"GameScene","clock":[0-9.]*,"layers":\["WinLayer"\]'
expect win json '"gold":555,'
expect win json '{"mission_id":"mission_001","is_enable":true,"is_pass":true,"star_count":1,"max_score":1638}'
expect win json '{"mission_id":"mission_002","is_enable":true,'
run lose rounds_lose_level_1.txt
expect lose run '"moves":0,"score":436,"skill":null,"goals":\[{"kind":"red","amount":3},{"kind":"blue","amount":8}\],"verdict":"lose"}'
expect lose run '{"scene":"GameScene","clock":[0-9.]*,"layers":\["LoseLayer"\]'
expect lose json '"gold":0,'
expect lose json '{"mission_id":"mission_001","is_enable":true,"is_pass":false,"star_count":0,"max_score":0}'
echo "result run: 2 passed, 0 failed"
