#!/bin/sh
# Headless runs of level_945 (56 red pieces): one link of them all fills any role's gauge at
# role level 20 and the skill section casts; the items are used one round each from item-slot
# lines; the pre-game items land in the start-skill section.
set -u
app="$1"; fixtures="$2"; out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
map="$fixtures/maps/GameEx/Resources/Levels/level_945.json"
run() {
  name="$1"; shift
  "$app" --headless --data-dir "$out/data" --map "$map" --seed 3 --dump-scene "$@" >"$out/$name" 2>/dev/null ||
    { echo "the $name run failed"; exit 1; }
}
expect() {
  tr -d ' \n' <"$out/$1" | grep -q "$2" || { echo "the $1 run lacks $2:"; cat "$out/$1"; exit 1; }
}
link="$fixtures/touches/link_all_red_945.txt"
# 56 taken by the link; then 2 (Tamo, level 5), 4 obstacles or plain pieces (Lunet), 2 bombs
# (Tovik, level 5) or 5 (Rivel) more, or 3 moves (Quib).
for role in Tamo:442:9 Lunet:440:9 Tovik:442:9 Rivel:439:9 Quib:444:12; do
  name=${role%%:*}; rest=${role#*:}; left=${rest%%:*}; moves=${rest#*:}
  run "$name" --frames 1080 --role "$name" --role-level 20 --touches "$link" --dump-board
  expect "$name" "\"state\":\"hold_section\",\"moves\":$moves,"
  expect "$name" "{\"kind\":\"red\",\"amount\":$left}"
done
count() { grep -c "\"class\": \"$2\"" "$out/$1"; }
[ "$(count Tovik BombSugar)" = 2 ] || { echo "Tovik left no two bombs"; exit 1; }
[ "$(count Rivel ColorfulSugar)" = 5 ] || { echo "Rivel left no five colourful pieces"; exit 1; }
[ "$(( $(count Tamo LineSugar) + $(count Tamo CrossSugar) ))" = 2 ] || { echo "Tamo left no pair"; exit 1; }
# The bomb's touch at x 39 is refused; the one at (484, 400) takes 9, the hammer 1, the
# candy's piece leaves silently, the bridge takes its row of 8, the extra moves add 5.
# The slots take their stock from the bag: one of each item in the profile.
restock() { rm -rf "$out/stocked" && mkdir -p "$out/stocked" && cp "$fixtures/profiles/stocked_items/"*.dat "$out/stocked/"; }
restock
stocked() { name="$1"; shift; "$app" --headless --data-dir "$out/stocked" --map "$map" --seed 3 --dump-scene "$@" \
  >"$out/$name" 2>/dev/null || { echo "the $name run failed"; exit 1; }; }
stocked items --frames 1080 --touches "$fixtures/touches/items_945.txt"
expect items '"state":"hold_section","moves":15,'
expect items '{"kind":"red","amount":482}'
# With an empty bag the same lines arm nothing: their touches only link (one move, 8 red), no moves added.
run items_empty --frames 1080 --touches "$fixtures/touches/items_945.txt"
expect items_empty '"state":"hold_section","moves":9,'
expect items_empty '{"kind":"red","amount":492}'
# Two hundred extra-moves lines on the stocked bag: one item, five moves.
restock
stocked moves_many --frames 1080 --touches "$fixtures/touches/arm_move_many.txt"
expect moves_many '"state":"hold_section","moves":15,'
# A recording of the stocked item run keeps its item lines, so it replays on the same bag to the same end.
restock
stocked items_recorded --frames 1080 --touches "$fixtures/touches/items_945.txt" --record-touches "$out/items.rec"
restock
stocked items_replayed --frames 1080 --touches "$out/items.rec"
cmp -s "$out/items_recorded" "$out/items_replayed" ||
  { echo "the recorded item run replays to another end:"; cat "$out/items_replayed"; exit 1; }
# All three pre-game items: two pieces locked at once, the lightning piece lands at 0.8 s, the
# bomb at 1.7 s, the two moves at 2.6 s, and the start-skill section ends at 2.7 s (40 frames a
# second), counted from the section's start when the intro ends (frame 180).
items="lightning,bomb,move"
run start_0775 --frames 211 --items "$items" --dump-board
expect start_0775 '"state":"start_skill_section","moves":10,'
[ "$(grep -c '"state": "lock"' "$out/start_0775")" = 2 ] || { echo "two pieces are not locked at the start"; exit 1; }
run start_0825 --frames 213 --items "$items" --dump-board
expect start_0825 '"class":"LightningSugar"'
run start_1725 --frames 249 --items "$items" --dump-board
expect start_1725 '"class":"BombSugar"'
run start_2575 --frames 283 --items "$items"
expect start_2575 '"moves":10,'
run start_2625 --frames 285 --items "$items"
expect start_2625 '"state":"start_skill_section","moves":12,'
run start_2725 --frames 289 --items "$items"
expect start_2725 '"state":"hold_section","moves":12,'
echo "skills run: 20 passed, 0 failed"
