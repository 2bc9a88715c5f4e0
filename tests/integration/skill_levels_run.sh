#!/bin/sh
# Each role skill below its top level on level_945: one link of all 56 red pieces charges the
# gauge by 56, so a skill level whose fill threshold is above that does not cast, and one at or
# below it casts with its change number: the red left, the moves left and the pieces it made.
set -u
app="$1"; fixtures="$2"; out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
map="$fixtures/maps/GameEx/Resources/Levels/level_945.json"
link="$fixtures/touches/link_all_red_945.txt"
# role:role level:red left:moves left:class made:how many
cases="Tamo:1:444:9:LineSugar:0 Tamo:4:444:9:LineSugar:0 Tamo:5:443:9:LineSugar:1 Tamo:10:443:9:CrossSugar:1
Lunet:1:442:9:BombSugar:0 Lunet:10:441:9:BombSugar:0
Tovik:1:444:9:BombSugar:0 Tovik:5:443:9:BombSugar:1
Quib:15:444:9:BombSugar:0
Rivel:10:444:9:ColorfulSugar:0 Rivel:15:440:9:ColorfulSugar:4"
for c in $cases; do
  name=$(echo "$c" | cut -d: -f1-2 | tr : _)
  set -- $(echo "$c" | tr : ' ')
  { "$app" --headless --data-dir "$out/data_$name" --map "$map" --seed 3 --frames 1080 --role "$1" --role-level "$2" \
      --touches "$link" --dump-scene --dump-board >"$out/$name" 2>"$out/$name.err"; echo $? >"$out/$name.rc"; } &
done
wait
for c in $cases; do
  name=$(echo "$c" | cut -d: -f1-2 | tr : _)
  set -- $(echo "$c" | tr : ' ')
  [ "$(cat "$out/$name.rc")" = 0 ] || { echo "$1 at role level $2: the run failed:"; tail -5 "$out/$name.err"; exit 1; }
  flat=$(tr -d ' \n' <"$out/$name")
  echo "$flat" | grep -q "\"state\":\"hold_section\",\"moves\":$4," &&
    echo "$flat" | grep -q "{\"kind\":\"red\",\"amount\":$3}" ||
    { echo "$1 at role level $2: not $3 red and $4 moves left:"; cat "$out/$name"; exit 1; }
  made=$(grep -c "\"class\": \"$5\"" "$out/$name")
  [ "$made" = "$6" ] || { echo "$1 at role level $2 made $made $5, not $6"; exit 1; }
done
