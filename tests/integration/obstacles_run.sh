#!/bin/sh
# Headless level runs with scripted links beside obstacles: a two-layer ice loses one layer to the
# first link and goes with the second, counted for the "ice" goal; a fenced piece in a link stays,
# freed, the fence counted, and the next link takes it; a chocolate spreads after a round that
# removed none and not after one that removed one; a timing bomb placed with count_down 3 loses
# the level by the bomb after three player rounds, and its end keeps that verdict; a bomb that
# reaches 0 with the level's last move or with its winning move never goes off, since the level is
# judged before the bomb counts.
set -u
app="$1"; fixtures="$2"; out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
levels="$fixtures/maps/GameEx/Resources/Levels"
failed=0; passed=0
run() {  # map, touches, frames, output
  "$app" --headless --data-dir "$out/data" --map "$levels/$1.json" --seed 3 --frames "$3" \
    --touches "$fixtures/touches/$2.txt" --dump-board --dump-scene >"$out/$4" 2>/dev/null \
    || { echo "$1 did not run"; exit 1; }
}
count() { grep -c "$1" "$out/$2"; }
# The amount left of a goal kind in the scene record.
goal() { tr -d ' \n' <"$out/$2" | grep -o "\"kind\":\"$1\",\"amount\":[0-9]*" | grep -o '[0-9]*$'; }
check() {  # what, actual, expected
  if [ "$2" = "$3" ]; then passed=$((passed + 1)); else echo "$1: $2, expected $3"; failed=$((failed + 1)); fi
}

run level_931 ice_two_links 220 ice0
run level_931 ice_two_links 360 ice1
run level_931 ice_two_links 540 ice2
check "ice layers at the start" "$(count '"layers": 2' ice0)" 1
check "ice left with one layer after the first link" "$(count '"layers": 1' ice1)" 1
check "ice goal after the first link" "$(goal ice ice1)" 1
check "ice after the second link" "$(count '"class": "IceSugar"' ice2)" 0
check "ice goal after the second link" "$(goal ice ice2)" 0
check "verdict after the second link" "$(count '"verdict": "win"' ice2)" 1

run level_932 fence_two_links 220 fence0
run level_932 fence_two_links 360 fence1
run level_932 fence_two_links 460 fence2
check "fenced pieces at the start" "$(count '"fenced": true' fence0)" 1
check "red pieces after the first link" "$(count '"color": "red"' fence1)" 4
check "fenced pieces after the first link" "$(count '"fenced": true' fence1)" 0
check "fence goal after the first link" "$(goal fenced fence1)" 0
check "red goal after the first link (the freed piece stays)" "$(goal red fence1)" 8
check "red pieces after the second link" "$(count '"color": "red"' fence2)" 1

run level_933 chocolate_two_rounds 220 choc0
run level_933 chocolate_two_rounds 360 choc1
run level_933 chocolate_two_rounds 500 choc2
check "chocolates at the start" "$(count '"class": "ChocolateSugar"' choc0)" 1
check "chocolates after a round without chocolate removal" "$(count '"class": "ChocolateSugar"' choc1)" 2
check "chocolate goal grown by the spread" "$(goal chocolate choc1)" 3
check "chocolates after a round that removed one" "$(count '"class": "ChocolateSugar"' choc2)" 1
check "chocolate goal after that round" "$(goal chocolate choc2)" 2

run level_934 bomb_three_rounds 460 bomb2
run level_934 bomb_three_rounds 580 bomb3
check "countdown after two player rounds" "$(count '"count_down": 1' bomb2)" 1
check "verdict after two player rounds" "$(count '"verdict": null' bomb2)" 1
check "verdict after three player rounds" "$(count '"verdict": "lose_bomb"' bomb3)" 1
# The bomb's continue offer waits without a countdown; declined by the back key, the blast ends
# the level (its "game_end" 0.33 s after the refused continue); the record keeps why.
run level_934 bomb_three_rounds 760 bomb_offer
check "the level waits for the bomb's continue offer" "$(count '"ended": true' bomb_offer)" 0
run level_934 bomb_three_rounds_declined 900 bomb4
check "verdict once the blast has ended the level" "$(count '"verdict": "lose_bomb"' bomb4)" 1
check "the level has ended" "$(count '"ended": true' bomb4)" 1

# A bomb at 1 and one link of three reds: the last move with reds still to collect is a loss by
# moves, the move that collects the last reds a win, and with a move to spare the bomb goes off.
for case in level_935:lose level_936:win level_937:lose_bomb; do
  map=${case%%:*}; verdict=${case#*:}
  run "$map" link_three_red 700 "last_$map"
  check "verdict of $map" "$(count "\"verdict\": \"$verdict\"" "last_$map")" 1
done

[ "$failed" -eq 0 ] || exit 1
echo "obstacle runs: $passed passed, 0 failed"
