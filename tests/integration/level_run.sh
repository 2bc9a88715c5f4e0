#!/bin/sh
# A seeded headless level run prints the same board twice; a boss map runs; a broken map fails
# with its name.
set -u
app="$1"; maps="$2"; out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
map="$maps/GameEx/Resources/Levels/level_906.json"
for i in 1 2; do
  "$app" --headless --data-dir "$out/data" --map "$map" --seed 7 --frames 400 --dump-board >"$out/run$i" 2>/dev/null \
    || { echo "run $i failed"; exit 1; }
done
cmp -s "$out/run1" "$out/run2" || { echo "the two runs differ"; exit 1; }
[ "$(grep -c '"class": "NormalSugar"' "$out/run1")" -eq 24 ] || { echo "expected 24 normal pieces"; exit 1; }

# A boss map finds its boss script beside it; its number comes from its name.
"$app" --headless --data-dir "$out/data" --map "$maps/GameEx/Resources/Levels/level_903.json" --frames 5 >/dev/null 2>"$out/err" \
  || { echo "the boss map did not run:"; cat "$out/err"; exit 1; }

# Beside a screenshot the dumps are JSON alone on the output, for whatever reads them; the saved
# picture is named on the console.
"$app" --headless --data-dir "$out/data" --map "$map" --seed 7 --frames 400 --dump-scene --dump-board \
  --screenshot "$out/shot.png" >"$out/dumped" 2>"$out/err" || { echo "the dump and screenshot run failed"; exit 1; }
python3 -c 'import json, sys; json.load(open(sys.argv[1]))' "$out/dumped" 2>/dev/null ||
  { echo "the dump beside a screenshot is not JSON alone:"; tail -3 "$out/dumped"; exit 1; }
grep -q "saved $out/shot.png" "$out/err" || { echo "the saved screenshot is not named:"; cat "$out/err"; exit 1; }

printf '{"width": 8, "height": 20, "layers": [{"type": "tilelayer", "data": [1, 2]' >"$out/broken.json"
if "$app" --headless --data-dir "$out/data" --map "$out/broken.json" --frames 5 >/dev/null 2>"$out/err"; then
  echo "a broken map ran"; exit 1
fi
grep -q "broken" "$out/err" || { echo "the error does not name the map:"; cat "$out/err"; exit 1; }
echo "level run: 4 passed, 0 failed"
