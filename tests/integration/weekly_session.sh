#!/bin/sh
# The weekly challenge from a prepared profile (level 18 passed): its hub from the bottom bar; a
# recorded run of three boards replayed to its end screen with its shells, and from there back to
# the weekly hub; a run whose last move clears its board; a run whose pause, opened
# on its last move, the verdict closes; attempts bought with jewels; the day's and the week's change (--now) resetting
# the counters.
set -u
app="$1"; make_profile="$2"; fixtures="$3"; out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export SDL_AUDIODRIVER=dummy
failed=0
now=1800000000  # Friday 2027-01-15: day 15 of the year, week 2
fail() { echo "$1"; failed=1; }
# A Python expression over the JSON record in the file, as d.
holds() { python3 -c "import json,sys; d=json.load(open(sys.argv[1])); sys.exit(0 if ($2) else 1)" "$3" ||
  { echo "$1"; head -c 1500 "$3"; echo; failed=1; }; }
prepare() {  # data folder, make_profile options
  dir="$out/$1"; shift
  "$make_profile" --data-dir "$dir" --tutorial-done --passed 18 "$@" >/dev/null 2>"$out/mp.err" ||
    { echo "make_profile failed"; cat "$out/mp.err"; exit 1; }
}
run() {  # data folder, script, frames, clock, seed
  "$app" --headless --verbose --data-dir "$out/$1" --now "$4" --seed "$5" --touches "$2" --frames "$3" --dump-ui \
    >"$out/$1.ui" 2>"$out/$1.log" || { fail "$1: the run failed"; tail -5 "$out/$1.log"; }
  "$app" --headless --data-dir "$out/$1" --now "$4" --profile >"$out/$1.json" 2>/dev/null
}
# The sign-in board shows first on a new day: the back key puts it away.
printf '4 tap button_guest\n6 key back\n8 tap button_weekgame\n' >"$out/hub.txt"

prepare hub
run hub "$out/hub.txt" 700 $now 1
holds "the bottom bar does not open the weekly hub" 'd["layers"] == ["WeeklyChallengeLayer"] and
  {"button_start", "button_activity", "button_role"} <= {w["name"] for w in d["widgets"]}' "$out/hub.ui"
holds "the first hub of the week does not give its two attempts" 'd["weekly"]["today_challenge_num"] == 2 and
  d["weekly"]["lase_challenge_week"] == 2 and d["weekly"]["lase_challenge_day"] == 15' "$out/hub.json"

# A recorded run: the file's head names its seed, clock, frames, boards and shells.
replay() {  # name, fixture, a script line for 5 s after the recording's last, frames more
  f="$fixtures/$2"
  seed=$(sed -n 's/^# seed \([0-9]*\).*/\1/p' "$f"); clock=$(sed -n 's/^# .*now \([0-9]*\).*/\1/p' "$f")
  frames=$(sed -n 's/^# .*frames \([0-9]*\).*/\1/p' "$f"); shells=$(sed -n 's/^# .*shells \([0-9]*\).*/\1/p' "$f")
  boards=$(sed -n 's/^# boards \(.*\)$/\1/p' "$f")
  end=$(tail -1 "$f" | cut -d' ' -f1 | cut -d. -f1)
  { cat "$f"; [ -n "$3" ] && echo "$((end + 5)) $3"; } >"$out/$1.txt"
  prepare "$1"
  run "$1" "$out/$1.txt" $((frames + $4)) "$clock" "$seed"
  grep -o 'level_id:GameEx.Resources.Levels.Tournament.[A-F].week_[0-9]' "$out/$1.log" | sed 's/.*Tournament\.//; s/\./\//' |
    tr '\n' ' ' | sed 's/ $//' >"$out/$1.boards"
}
# Boards by the draw table: two of A, two of B, two each of C and D, then E; none twice in a row.
drawn() {
  python3 - "$out/$1.boards" "$2" <<'PY' || { echo "$1: the boards $(cat "$out/$1.boards") are not \"$2\" or break the draw"; failed=1; }
import sys
played = open(sys.argv[1]).read().split()
order = "AABBCCDD"
ok = played == sys.argv[2].split() and len(played) >= 3
for i, b in enumerate(played):
    ok = ok and b[0] == (order[i] if i < len(order) else "E") and (i == 0 or b != played[i - 1])
sys.exit(0 if ok else 1)
PY
}

replay three weekly_run_three_boards.txt "" 0
holds "three boards: no end screen after the run" 'd["layers"] == ["WeekgameWinLayer"]' "$out/three.ui"
drawn three "$boards"
holds "three boards: the run's shells are not the week's and the latest run's" \
  "d['weekly']['conch_once_num'] == $shells and d['weekly']['conch_count'] == $shells and d['weekly']['today_challenge_num'] == 1" \
  "$out/three.json"
grep -q 'server: POST seaVenture/[0-9]* 200' "$out/three.log" || fail "three boards: the shells are not reported to the server"

# A run whose last move frees its board's last conches: out of moves and refused the continue, the
# board still pays its reward, and the end screen shows the board's shells with it.
replay last weekly_run_last_move_clears.txt "" 0
holds "last move: no end screen after the run" 'd["layers"] == ["WeekgameWinLayer"]' "$out/last.ui"
[ "$(cat "$out/last.boards")" = "$boards" ] || fail "last move: the boards $(cat "$out/last.boards") are not $boards"
holds "last move: the cleared board's reward is not in the run's shells" \
  "d['weekly']['conch_once_num'] == $shells and d['weekly']['conch_count'] == $shells" "$out/last.json"

# The end screen's close leads to a new hub with the weekly hub open again, not on the stack.
replay back weekly_run_three_boards.txt "tap button_close" 900
# (The new hub opens the day's sign-in board over it by itself.)
holds "the end screen does not lead back to the weekly hub" 'd["scene"] == "ExternalScene" and "WeeklyChallengeLayer" not in d["layers"] and
  {"button_start", "button_activity"} <= {w["name"] for w in d["widgets"]}' "$out/back.ui"

# A hub opened on Sunday a minute before midnight whose run starts after it: the run is the new
# week's, so the hub on the way back keeps its shells as the week's and the day's.
awk '/^#/ || $1 < 10 {print; next} {$1 = sprintf("%.6f", $1 + 60); print}' "$fixtures/weekly_run_three_boards.txt" >"$out/turn.txt"
echo "195 tap button_close" >>"$out/turn.txt"
shells=$(sed -n 's/^# .*shells \([0-9]*\).*/\1/p' "$fixtures/weekly_run_three_boards.txt")
prepare turn --weekly lase_challenge_day=17 --weekly lase_challenge_week=2 --weekly conch_count=450
run turn "$out/turn.txt" 10000 $((now + 2 * 86400 + 57560)) 1
holds "a run started after the week's turn is not counted in the new week" \
  "d['weekly']['lase_challenge_week'] == 3 and d['weekly']['conch_count'] == $shells and
  d['weekly']['conch_once_num'] == $shells and d['weekly']['today_challenge_num'] == 1" "$out/turn.json"

# The back key on the run's last move opens the pause; the verdict closes it, so the continue
# offer refused ends the run with one end screen, and no exit of a pause left standing counts and
# reports the run's shells a second time.
f="$fixtures/weekly_run_three_boards.txt"
seed=$(sed -n 's/^# seed \([0-9]*\).*/\1/p' "$f"); clock=$(sed -n 's/^# .*now \([0-9]*\).*/\1/p' "$f")
frames=$(sed -n 's/^# .*frames \([0-9]*\).*/\1/p' "$f")
last_up=$(awk '$2 == "up" {t = $1} END {print t}' "$f")
end=$(tail -1 "$f" | cut -d' ' -f1 | cut -d. -f1)
awk -v t="$last_up" '{print} $2 == "up" && $1 == t {printf "%.6f key back\n", t + 0.2}' "$f" >"$out/paused.txt"
prepare paused
run paused "$out/paused.txt" $((frames + 600)) "$clock" "$seed"
holds "pause on the last move: the run's shells are not counted once" \
  "d['weekly']['conch_count'] == $shells and d['weekly']['conch_once_num'] == $shells" "$out/paused.json"
holds "pause on the last move: not one end screen left, or the pause over it" 'd["layers"] == ["WeekgameWinLayer"]' "$out/paused.ui"
[ "$(grep -c 'server: POST seaVenture/2061 200' "$out/paused.log")" = 1 ] ||
  fail "pause on the last move: the run is not reported once ($(grep -c 'seaVenture/2061' "$out/paused.log") reports)"

# Attempts bought on the attempts screen: 60 jewels buy one, 59 open the jewel offer instead.
printf '11 tap button_start\n13 tap button_buy\n' | cat "$out/hub.txt" - >"$out/buy.txt"
for c in "60 0 1 WeeklyChallengeLayer" "59 59 0 SpecialGiftLayer"; do
  set -- $c
  prepare "buy$1" --jewels "$1" --weekly today_challenge_num=0 --weekly lase_challenge_day=15 --weekly lase_challenge_week=2
  run "buy$1" "$out/buy.txt" 1000 $now 1
  holds "$1 jewels: not $2 jewels and $3 attempts after the purchase" \
    "d['jewel'] == $2 and d['weekly']['today_challenge_num'] == $3" "$out/buy$1.json"
  holds "$1 jewels: $4 is not on top" "d['layers'][-1] == '$4'" "$out/buy$1.ui"
done

# The counters across a day and a week: a stored Friday of week 2 visited the same day, on
# Saturday, and on Monday of week 3.
for c in "same 0 0 2 1 120 700" "saturday 86400 0 0 0 0 700" "monday 259200 2 0 0 0 0"; do
  set -- $c
  prepare "$1" --weekly today_challenge_num=0 --weekly go_to_play_times=2 --weekly add_friend_times=1 \
    --weekly conch_once_num=120 --weekly conch_count=700 --weekly lase_challenge_day=15 --weekly lase_challenge_week=2
  run "$1" "$out/hub.txt" 700 $((now + $2)) 1
  holds "$1: the hub's resets are wrong" "d['weekly']['today_challenge_num'] == $3 and
    d['weekly']['go_to_play_times'] == $4 and d['weekly']['add_friend_times'] == $5 and
    d['weekly']['conch_once_num'] == $6 and d['weekly']['conch_count'] == $7" "$out/$1.json"
done
# The day's first tier and the week's first chest, each claimed once: a second visit that day
# shows neither claim again and pays nothing more.
prepare claims --weekly conch_once_num=120 --weekly conch_count=600 --weekly lase_challenge_day=15 --weekly lase_challenge_week=2
printf '10 tap button_get\n12 tap button_get\n' | cat "$out/hub.txt" - >"$out/claims.txt"
paid='b = {i["item_id"]: i["item_num"] for i in d["bag"]}; w = d["weekly"]'
claimed='b["item_101"] == 2 and b["item_102"] == 1 and d["gold"] == 1500 and w["today_reward_info"][0]["is_get"] and
  w["week_reward_info"][0]["is_get"] and not w["today_reward_info"][1]["is_get"] and not w["week_reward_info"][1]["is_get"]'
for visit in "$out/claims.txt" "$out/hub.txt"; do
  run claims "$visit" 900 $now 1
  python3 -c "import json,sys; d=json.load(open(sys.argv[1])); $paid; sys.exit(0 if ($claimed) else 1)" "$out/claims.json" ||
    fail "claims ($visit): the tier and the chest are not paid exactly once"
done
holds "claims: the second visit shows no weekly hub, or a claim again on it" 'd["layers"] == ["WeeklyChallengeLayer"] and
  "button_get" not in {w["name"] for w in d["widgets"]}' "$out/claims.ui"
exit $failed
