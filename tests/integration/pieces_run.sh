#!/bin/sh
# A map of the counting obstacles, the flower and add-move pieces (level_956) loads and settles:
# the coconut keeps its ten layers, the add-move pieces draw blue or yellow.
set -u
app="$1"; fixtures="$2"; out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$app" --headless --data-dir "$out/data" --map "$fixtures/maps/GameEx/Resources/Levels/level_956.json" --seed 3 \
  --frames 120 --dump-board >"$out/board" 2>/dev/null || { echo "the run failed"; exit 1; }
board=$(tr -d ' \n' <"$out/board")
for piece in '"class":"CocoSugar","id":"coco","state":"normal"' '"class":"GiftSugar"' '"class":"FanSugar"'; do
  echo "$board" | grep -q "$piece" || { echo "the board lacks $piece"; exit 1; }
done
echo "$board" | grep -q '"layers":10' || { echo "the coconut lost layers"; exit 1; }
[ "$(echo "$board" | grep -o '"class":"AddMoveSugar","id":"random","color":"\(blue\|yellow\)"' | wc -l)" -eq 2 ] ||
  { echo "the add-move pieces are not blue or yellow"; exit 1; }
echo "pieces run: 5 passed, 0 failed"
