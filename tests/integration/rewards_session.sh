#!/bin/sh
# The reward screens from prepared profiles (twelve levels passed, the tutorial done), played by
# touch scripts from the hub, where the sign-in board opens by itself and the back key puts it
# away: a day's level task completed by winning a level and claimed once (its row then shows its
# stamp, also when the screen opens again); an achievement stage claimed; the wheel spun free and
# then twice for 25 jewels, after which its button takes no press; a second role chosen on the
# role screen and played in the next level; the bag's one-day item with its time left, and the
# booster info of the level information screen; the sign-in board across seven days, the
# seventh giving its box; a star reward claimed once its stars are reached; a gift code made by
# the server's operator command redeemed once, then refused, as an unknown code is.
# A fifth argument keeps the folders (with a screenshot of each step) there.
set -u
app="$1"; make_profile="$2"; server="$3"; win="$4"; keep="${5:-}"
. "$(dirname "$0")/profile_session.sh"

# prepare NAME [make_profile options]: a copy of the base profile with the options applied.
prepare() {
  name=$1; shift
  rm -rf "$out/$name"; cp -r "$out/base" "$out/$name"
  "$make_profile" --data-dir "$out/$name" --now $now "$@" >/dev/null 2>"$out/$name.mp" || fail "$name: make_profile $*" "$name.mp"
}
# run FOLDER STEP FRAMES [options]: plays $out/STEP.txt after the sign-in and the board put away.
# A screen that asks the server first gets three seconds before its first tap.
run() {
  d=$1; step=$2; frames=$3; shift 3
  printf '4 tap button_guest\n6 key back\n' | cat - "$out/$step.txt" >"$out/$step.play"
  "$app" --headless --data-dir "$out/$d" --now $now --seed 5 --touches "$out/$step.play" --frames "$frames" \
    --dump-ui --screenshot "$out/$step.png" "$@" >"$out/$step.ui" 2>"$out/$step.err" || fail "$step: the run failed" "$step"
}
bag='{b["item_id"]: b["item_num"] for b in d["bag"]}'
task='{t["task_id"]: t for t in d["tasks"]}'
achv='{a["achv_id"]: a for a in d["achievements"]}'

"$make_profile" --data-dir "$out/base" --tutorial-done --passed 12 --now $now >/dev/null 2>"$out/base.mp" || fail "the base profile" base.mp

# A day's task: two levels won today already, the third won by the scripted link completes it.
prepare task --task task_02=2
{ tail -n +2 "$win" | awk '{ $1 = $1 + 2; print }'; } >"$out/task_win.txt"
run task task_win 2400
ui task_win | grep -q '"layers":\["WinLayer"\]' || fail "the level was not won" task_win
holds "the win did not complete the level task" task_win task "($task)['task_02']['finish_count'] == 3"
printf '8 tap button_mission\n13 tap button_get\n' >"$out/task_claim.txt"
run task task_claim 900
holds "the claim did not put one item_102 in the bag" task_claim task "($bag)['item_102'] == 1 and ($task)['task_02']['is_get']"
ui task_claim | grep -q '"name":"button_get"' && fail "the claimed row still has its button" task_claim
printf '8 tap button_mission\n' >"$out/task_again.txt"
run task task_again 600
ui task_again | grep -q '"layers":\["MissionLayer"\]' || fail "the task screen did not open again" task_again
ui task_again | grep -q '"name":"button_get"' && fail "the claimed row shows its button again" task_again
holds "the second opening paid again" task_again task "($bag)['item_102'] == 1 and ($task)['task_01']['finish_count'] == 1"

# An achievement stage: 8888 gold gathered reaches its first stage, claimed on the second tab.
prepare achv --achv achv_06=8888
printf '8 tap button_mission\n11 tap button_achieve\n12 tap button_get\n' >"$out/achv_claim.txt"
run achv achv_claim 840
holds "the stage did not give one item_201" achv_claim achv "($bag)['item_201'] == 1 and ($achv)['achv_06']['stages_claimed'] == 1"
ui achv_claim | grep -q '"name":"button_get"' && fail "the next stage is claimable already" achv_claim

# The wheel: a free spin, then two for 25 jewels each; the button then takes no press.
prepare wheel --jewels 50
printf '8 tap button_luckyroller\n11 tap button_rotate\n29 tap button_rotate\n47 tap button_rotate\n' >"$out/wheel.txt"
run wheel wheel 3900
ui wheel | grep -q '"layers":\["WheelLayerEx"\]' || fail "the wheel is not open" wheel
ui wheel | grep -q '"name":"button_rotate"' && fail "the spin button still takes a press" wheel
holds "three spins did not cost 50 jewels (prizes of 100 aside)" wheel wheel \
  "d['jewel'] % 100 == 0 and d['counters']['today_is_wheel'] and ($task)['task_05']['finish_count'] == 3"

# A second role: Lunet chosen on the role screen is saved at once and brings her skill to the
# next level; before, the level plays with the first role's.
prepare role --role role_201
{ printf '4 tap button_guest\n6 key back\n'; tail -n +2 "$win" | awk '{ $1 = $1 + 2; print }'; } >"$out/role_before.txt"
"$app" --headless --data-dir "$out/role" --now $now --seed 5 --touches "$out/role_before.txt" --frames 1500 --dump-scene \
  >"$out/role_before.scene" 2>"$out/role_before.err" || fail "the first role's level failed" role_before
grep -q '"skill": "TamoSkill"' "$out/role_before.scene" || fail "the first role's level plays without her skill" role_before
{ printf '8 tap button_role\n10 tap button_role_1\n11 tap button_close\n'; tail -n +2 "$win" | awk '{ $1 = $1 + 8; print }'; } >"$out/role_next.txt"
printf '4 tap button_guest\n6 key back\n' | cat - "$out/role_next.txt" >"$out/role_next.play"
"$app" --headless --data-dir "$out/role" --now $now --seed 5 --touches "$out/role_next.play" --frames 1800 --dump-scene \
  >"$out/role_next.scene" 2>"$out/role_next.err" || fail "the second role's level failed" role_next
grep -q '"skill": "LunetSkill"' "$out/role_next.scene" || { cat "$out/role_next.scene"; fail "the level does not play with Lunet's skill" role_next; }
holds "the chosen role is not saved in her own skin" role_next role "d['role'] == 'role_201' and d['skin'] == 'skin_201' and 'skin_201' in d['skins']"

# The bag: a one-day item got an hour and a half ago shows 22 hours 30 minutes left; the level
# information screen's info button shows the boosters.
prepare bag --item item_503=1
now=$((now + 5400 - 15))
printf '8 tap button_open\n9 tap button#3\n11 tap image_item\n' >"$out/bag.txt"
run bag bag 720
ui bag | grep -q '"layers":\["BagLayer","CommonPopupLayer"\]' || fail "the item's tip is not open over the bag" bag
ui bag | grep -q '剩余时间:22时30分' || fail "the one-day item does not show 22 h 30 min left" bag
printf '8 tap button_1\n10 tap button_1\n12 tap button_info\n' >"$out/info.txt"
run bag info 800
ui info | grep -q '"layers":\["LevelInfoLayer","ItemInfoLayer"\]' || fail "the booster info is not open" info

# The sign-in board on seven days in a row: each day's claim, the seventh day's box of two items,
# and on the seventh day a second start offers no claim.
prepare sign
day=1
while [ $day -le 7 ]; do
  now=$((1800000000 + (day - 1) * 86400))
  printf '4 tap button_guest\n7 tap button_get\n' >"$out/sign_$day.play"
  "$app" --headless --data-dir "$out/sign" --now $now --touches "$out/sign_$day.play" --frames 600 --dump-ui \
    --screenshot "$out/sign_$day.png" >"$out/sign_$day.ui" 2>"$out/sign_$day.err" || fail "sign-in day $day: the run failed" "sign_$day"
  holds "day $day was not signed" "sign_$day" sign "d['counters']['num_sign'] == $day and d['counters']['today_is_sign']"
  day=$((day + 1))
done
holds "the seventh day's box did not give its two items" sign_7 sign "($bag)['item_303'] == 1 and ($bag)['item_305'] == 1"
printf '4 tap button_guest\n' >"$out/sign_again.play"
"$app" --headless --data-dir "$out/sign" --now $((now + 600)) --touches "$out/sign_again.play" --frames 500 --dump-ui \
  >"$out/sign_again.ui" 2>"$out/sign_again.err" || fail "sign-in again: the run failed" sign_again
ui sign_again | grep -q '"name":"button_get"' && fail "a second claim is offered on the same day" sign_again
now=1800000000

# Star rewards: 36 stars reach the milestones of 10 and 20 stars, claimed one after the other
# (10 jewels, two item_102); then 36 of 40 and the claim button takes no press.
prepare star
printf '8 tap button_star_box\n11 tap button_get\n12.5 tap button_get\n' >"$out/star.txt"
run star star 820
holds "the two milestones did not give 10 jewels and two item_102" star star "d['jewel'] == 10 and ($bag)['item_102'] == 2"
ui star | grep -q '"name":"button_get"' && fail "the milestone of 40 stars is claimable with 36" star
ui star | grep -q '"name":"button_star_box","text":"36/40"' || fail "the star box does not show 36/40" star

# A gift code of three characters from the server's operator: redeemed once into the bag; the
# second time, and an unknown code, are refused with a toast and give nothing.
prepare code
"$server" --db "sqlite:$out/code/game_server.db" codes add K7Q --type 2 >"$out/codes.out" 2>&1 || fail "the operator's code was refused" codes
redeem() {
  printf '8 tap button_open\n9 tap button_setting_0\n10 tap button_cdkey\n11 tap cdkey_input\n11.5 text %s\n12 key return\n12.5 tap button_get\n' "$1" >"$out/$2.txt"
  run code "$2" 840
}
redeem K7Q code_once
ui code_once | grep -q '"layers":\["SettingLayer","CdkeyLayer","CommonPopupLayer"\]' || fail "the pack's popup is not shown" code_once
holds "the pack is not in the bag" code_once code "d['jewel'] == 120 and ($bag)['item_103'] == 1 and ($bag)['item_302'] == 1 and ($bag)['item_304'] == 1"
for attempt in K7Q ZZZ; do
  redeem $attempt "code_$attempt"
  ui "code_$attempt" | grep -q '"layers":\["SettingLayer","CdkeyLayer","WarningLayer"\]' || fail "$attempt: no refusal" "code_$attempt"
  holds "$attempt gave something" "code_$attempt" code "d['jewel'] == 120 and ($bag)['item_103'] == 1"
done
echo "rewards session: 17 steps passed"
