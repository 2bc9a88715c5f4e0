#!/bin/sh
# Level 2 lost out of moves: the continue offer, declined by its countdown or by the back key,
# leads to the lose screen with one failure counted; a continue whose payment fails keeps the
# offer and counts nothing.
set -u
app="$1"; touches="$2"; out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
failed=0
run() {  # name, extra script line, frames
  { cat "$touches"; [ -n "$2" ] && echo "$2"; } >"$out/$1.txt"
  "$app" --headless --data-dir "$out/$1" --level 2 --seed 7 --touches "$out/$1.txt" --frames "$3" --dump-ui >"$out/$1.out" 2>"$out/$1.log" ||
    { echo "$1: the run failed"; tail -5 "$out/$1.log"; failed=1; }
}
layers() { python3 -c "import json,sys; print(' '.join(json.load(open(sys.argv[1]))['layers']))" "$out/$1.out"; }
fails() { sed -n '/mission_id = "mission_002"/,/}/s/ *fail_times = \([0-9]*\),/\1/p' "$out/$1/"*player_mission_data.dat; }
expect() { [ "$2" = "$3" ] || { echo "$1: \"$2\", expected \"$3\""; failed=1; }; }

run offer "" 4150
expect "the offer after the last move" "$(layers offer)" "ReliveLayer"
run countdown "" 4800
expect "the countdown's decline" "$(layers countdown)" "LoseLayer"
expect "failures after the countdown" "$(fails countdown)" 1
run back "104 key back" 4250
expect "the back key's decline" "$(layers back)" "LoseLayer"
expect "failures after the back key" "$(fails back)" 1
run pay "104 tap button_continue" 4300
expect "a failed payment keeps the offer under its popup" "$(layers pay)" "ReliveLayer CommonPopupLayer"
expect "failures while paying" "$(fails pay)" 0
exit $failed
