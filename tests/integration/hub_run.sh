#!/bin/sh
# The hub from the command line: a prepared profile's day counters reset by the game's clock
# (--now moves the game server's clock with it) across a day, a month end and a year end; with
# the server down the hub opens from the stored profile and resets nothing; the marker's walk to
# a level that opens a feature shows its popup once; the back key leaves a level map, then the game.
set -u
app="$1"; make_profile="$2"; out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export SDL_AUDIODRIVER=dummy
failed=0
fail() { echo "$1"; failed=1; }
printf '4 tap button_guest\n' >"$out/guest.txt"
d="$out/d"

use_up() {
  "$make_profile" --data-dir "$d" --tutorial-done --passed 7 --counter num_share=0 --counter today_is_wheel=1 --counter num_luckygift_buy=0 \
    --counter today_challenge_num=0 --counter today_is_sign=1 --counter is_buy_springsale=1 >/dev/null 2>"$out/mp.err" ||
    { echo "make_profile failed"; cat "$out/mp.err"; exit 1; }
}
counters() { "$app" --headless --data-dir "$d" --profile 2>/dev/null | tr -d ' \n' | sed 's/.*"counters":{\([^}]*\)}.*/\1/'; }
# name, --now, whether the day has changed since the last visit. The share counter and the spring
# sale are stored by the hub; the sign-in, the wheel, the lucky gift and the weekly attempts are set
# again at every visit until their own screens store the day (the sign-in board opens every time);
# the weekly attempts are the unit tests'.
visit() {
  use_up
  "$app" --headless --data-dir "$d" --touches "$out/guest.txt" --frames 500 --now "$2" --dump-ui >"$out/$1.ui" 2>"$out/$1.log" ||
    { fail "$1: the run failed"; return; }
  c=$(counters)
  if [ "$3" = new ]; then share='"num_share":1,'; sale='"is_buy_springsale":false'
  else share='"num_share":0,'; sale='"is_buy_springsale":true'; fi
  for w in "$share" "$sale" '"today_is_wheel":false' '"num_luckygift_buy":3' '"today_is_sign":false'; do
    echo "$c" | grep -q "$w" || fail "$1: $w expected in $c"
  done
  tr -d ' \n' <"$out/$1.ui" | grep -q '"layers":\[[^]]*"SignBoardLayer"' || fail "$1: the sign-in board did not open"
}
visit jan31 1801396800 new          # 2027-01-31: the first visit
visit jan31-later 1801400400 same   # an hour later
visit feb1 1801483200 new           # a month end
visit dec31 1830254400 new          # 2027-12-31
visit jan2 1830427200 new           # a year end, to the 2nd (not the 1st)

# The server down: the stored tourist signs in without it, nothing resets or opens, a probed
# button shows the network message, and the profile stays as it was.
use_up
before=$("$app" --headless --data-dir "$d" --profile 2>/dev/null)
printf '4 tap button_guest\n9 tap button_mail\n' >"$out/down.txt"
"$app" --headless --data-dir "$d" --server http://127.0.0.1:9/interface.php --touches "$out/down.txt" --frames 600 \
  --now 1830513600 --dump-ui >"$out/down.ui" 2>"$out/down.log" || fail "server down: the run failed"
grep -q '"scene": "ExternalScene"' "$out/down.ui" || fail "server down: no hub"
grep -q "request error" "$out/down.log" || fail "server down: no \"request error\""
grep -q '"name": "button_springsale"' "$out/down.ui" && fail "server down: the spring sale shows"
tr -d ' \n' <"$out/down.ui" | grep -q '"layers":\["WarningLayer"\]' || fail "server down: the mail button showed no network message"
after=$("$app" --headless --data-dir "$d" --profile 2>/dev/null)
[ "$before" = "$after" ] || fail "server down: the profile changed"

# With six levels passed the marker walks to level 7, which opens the sign-in: its popup shows once.
p="$out/p6"
"$make_profile" --data-dir "$p" --tutorial-done --passed 6 >/dev/null 2>&1 || fail "make_profile --passed 6 failed"
# The second start opens the sign-in board by itself, which the back key puts away before the map.
printf '4 tap button_guest\n8 tap button_1\n' >"$out/first.txt"
printf '4 tap button_guest\n6 key back\n8 tap button_1\n' >"$out/second.txt"
for run in first second; do
  "$app" --headless --data-dir "$p" --touches "$out/$run.txt" --frames 760 --dump-ui >"$out/$run.ui" 2>/dev/null ||
    fail "$run map run failed"
done
tr -d ' \n' <"$out/first.ui" | grep -q '"layers":\["GetNewSystemLayer"\]' || fail "the walk to level 7 showed no popup"
tr -d ' \n' <"$out/second.ui" | grep -q '"layers":\[\].*"name":"button_7"' || fail "the popup showed twice, or the level map is not open"

# The back key: a level map gives way to the world map, the world map ends the game (exit 0).
printf '4 tap button_guest\n8 tap button_1\n10 key back\n11 tap button_1\n13 key back\n14 key back\n' >"$out/back.txt"
"$app" --headless --data-dir "$p" --touches "$out/back.txt" --frames 2000 >/dev/null 2>"$out/back.log"
rc=$?
[ $rc -eq 0 ] || fail "the back key from the world map gave exit $rc"
grep -q "game_exit" "$out/back.log" || fail "no game_exit"
exit $failed
