#!/bin/sh
# Touch-script runs of a level of two goals and four moves: four links win it, four links that
# leave goals open lose it; the scene dump tells the round, moves, score, goals and verdict. A new
# profile plays: its first role's score bonus of 0.1 is in the score.
set -u
app="$1"; fixtures="$2"; out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
map="$fixtures/maps/GameEx/Resources/Levels/level_941.json"
run() {
  "$app" --headless --data-dir "$out/data" --map "$map" --seed 3 --frames 760 \
    --touches "$fixtures/touches/rounds_$1.txt" --dump-scene >"$out/$1" 2>/dev/null || { echo "the $1 run failed"; exit 1; }
}
expect() {
  tr -d ' \n' <"$out/$1" | grep -q "$2" || { echo "the $1 run lacks $2:"; cat "$out/$1"; exit 1; }
}
run win
expect win '"state":"clear_section","moves":0,"score":1539,'
expect win '"goals":\[{"kind":"red","amount":0},{"kind":"blue","amount":0}\],"verdict":"win"'
# The win animation's reports: moves used, moves left and play time, each by its bucket.
for report in '"每关的使用步数段统计",{"关卡941":"0~5"}' '"每关的剩余步数段统计",{"关卡941":"1~2"}' \
              '"每关的通关时间段统计",{"关卡941":"0~30"}'; do
  grep -qF "$report" "$out/data/analytics.jsonl" || { echo "the win run's analytics lack $report"; exit 1; }
done
run lose
expect lose '"moves":0,'
expect lose '"goals":\[{"kind":"red","amount":3},{"kind":"blue","amount":8}\],"verdict":"lose"'
echo "rounds run: 2 passed, 0 failed"
