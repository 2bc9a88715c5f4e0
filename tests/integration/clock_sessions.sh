#!/bin/sh
# Sessions on one data folder against a game server whose clock is not the device's: the
# server's day decides the daily resets, and what a screen stores must be that same day, or the
# next start disagrees with it. A fourth argument keeps the folders there.
set -u
app="$1"; make_profile="$2"; server="$3"; keep="${4:-}"
export SDL_AUDIODRIVER=dummy
. "$(dirname "$0")/two_devices.sh"
t0=1800000000  # Friday 2027-01-15, 08:00 UTC

# visit FOLDER STEP DEVICE_CLOCK SCRIPT: a session from the title card with the screen dumped.
visit() {
  "$app" --headless --data-dir "$out/$1" --server "$url" --now "$3" --touches "$4" --frames 600 --dump-ui \
    >"$out/$2.ui" 2>"$out/$2.err" || fail "$2: the run failed" "$2"
}
num_sign() { "$app" --headless --data-dir "$out/$1" --offline --profile 2>/dev/null |
  python3 -c "import json,sys; print(json.load(sys.stdin)['counters']['num_sign'])"; }
offered() { tr -d ' \n' <"$out/$1.ui" | grep -q '"layers":\["SignBoardLayer"\][^]]*"name":"button_get"'; }

printf '4 tap button_guest\n7 tap button_get\n' >"$out/claim.txt"
printf '4 tap button_guest\n' >"$out/look.txt"

# The sign-in board with the device clock a day off the server's: the day's claim, then a second
# start the same server day offers none, and the next server day offers the next claim.
for c in "behind -86400" "ahead 86400"; do
  set -- $c
  name=$1; skew=$2
  start_server $t0 "$name"
  "$make_profile" --data-dir "$out/$name" --server "$url" --tutorial-done --passed 12 --now $t0 >/dev/null 2>"$out/$name.err" ||
    fail "$name: make_profile failed" "$name"
  visit "$name" "$name-claim" $((t0 + skew)) "$out/claim.txt"
  [ "$(num_sign "$name")" = 1 ] || fail "$name: the first claim was not made" "$name-claim"
  visit "$name" "$name-again" $((t0 + skew + 600)) "$out/look.txt"
  offered "$name-again" && fail "$name: the board offers a second claim on the same server day" "$name-again"
  [ "$(num_sign "$name")" = 1 ] || fail "$name: a second claim was made on the same server day" "$name-again"
  start_server $((t0 + 86400)) "$name"
  visit "$name" "$name-next" $((t0 + skew + 86400)) "$out/look.txt"
  offered "$name-next" || fail "$name: the next server day offers no claim" "$name-next"
done
