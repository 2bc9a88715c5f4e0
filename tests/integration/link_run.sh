#!/bin/sh
# A scripted drag on a level with emitters removes three pieces, the emitters drop three new ones
# and the board holds its volume again; the same seed and touches print the same board twice; an
# unreadable touch line ends the run naming the file and the line.
set -u
app="$1"; fixtures="$2"; out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
map="$fixtures/maps/GameEx/Resources/Levels/level_907.json"
touches="$fixtures/touches/link_three_red.txt"
for i in 1 2; do
  "$app" --headless --data-dir "$out/data" --map "$map" --seed 7 --frames 420 --touches "$touches" --dump-board \
    >"$out/run$i" 2>/dev/null || { echo "run $i failed"; exit 1; }
done
cmp -s "$out/run1" "$out/run2" || { echo "the two runs differ"; exit 1; }
[ "$(grep -c '"class": "NormalSugar"' "$out/run1")" -eq 24 ] || { echo "the board does not hold its 24 pieces"; exit 1; }
"$app" --headless --data-dir "$out/data" --map "$map" --seed 7 --frames 420 --dump-board >"$out/still" 2>/dev/null
cmp -s "$out/run1" "$out/still" && { echo "the drag changed nothing"; exit 1; }

printf '0.5 down 100 100\n0.6 sideways 100 100\n' >"$out/bad.txt"
if "$app" --headless --data-dir "$out/data" --map "$map" --touches "$out/bad.txt" --frames 5 >/dev/null 2>"$out/err"; then
  echo "a broken touch script ran"; exit 1
fi
grep -q "bad.txt:2: unknown touch" "$out/err" || { echo "the error does not name the line:"; cat "$out/err"; exit 1; }
echo "link run: 3 passed, 0 failed"
