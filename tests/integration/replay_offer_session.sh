#!/bin/sh
# Level 13 of a player who failed it three times, with gold for the pre-start item offer: a
# replay chosen from the pause dialog during the intro leaves the level, so the offer does not
# open over the level information screen and costs nothing; the level started again offers it.
set -u
app="$1"; make_profile="$2"; out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
failed=0
now=1800000000
run() {  # name, extra script lines, frames
  "$make_profile" --data-dir "$out/$1" --tutorial-done --passed 12 --gold 100000 --fails 13=3 --now $now >/dev/null 2>&1 ||
    { echo "$1: make_profile failed"; failed=1; }
  printf '4 tap button_guest\n10 tap button_get\n14 tap button_1\n17 tap button_13\n20 tap button_start\n24 key back\n24.5 tap button_replay\n%b' \
    "$2" >"$out/$1.txt"
  "$app" --headless --data-dir "$out/$1" --now $now --seed 5 --touches "$out/$1.txt" --frames "$3" --dump-ui \
    >"$out/$1.ui" 2>"$out/$1.log" || { echo "$1: the run failed: $(tail -2 "$out/$1.log")"; failed=1; }
}
layers() { python3 -c "import json,sys; d=json.load(open(sys.argv[1])); print(d['scene'], ' '.join(d['layers']))" "$out/$1.ui"; }
gold() { "$app" --headless --data-dir "$out/$1" --now $((now + 100)) --offline --profile 2>/dev/null |
  python3 -c "import json,sys; print(json.load(sys.stdin)['gold'])"; }
expect() { [ "$2" = "$3" ] || { echo "$1: got \"$2\", expected \"$3\""; failed=1; }; }

run replay "" 1800
expect "the offer of the level left by the replay" "$(layers replay)" "GameScene LevelInfoLayer"
expect "the gold after the replay (the sign-in's 1000 added)" "$(gold replay)" 101000
run again '28 tap button_start\n' 2600
expect "the offer of the level started again" "$(layers again)" "GameScene GameItemLayer"
exit $failed
