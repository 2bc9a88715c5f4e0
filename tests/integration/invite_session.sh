#!/bin/sh
# An invitation between two devices on one game server, each signed in through a social app as
# its native settings answer (A the messenger, B the chat app), both past level 16: B names A
# as its inviter and gets one extra-large energy potion, A's count of invited players rises to 1,
# and A claims the first tier once; A's first invite link through the messenger pays one small
# energy potion, and only the first.
# A fourth argument keeps the folders (with a screenshot of each step) there.
set -u
app="$1"; server="$2"; make_profile="$3"; keep="${4:-}"
. "$(dirname "$0")/two_devices.sh"

now=1800000000
start_server $now

# device DEVICE APP OPEN_ID: the app installed on the device answers its login with the open id;
# the profile is prepared for the account that login signs in with.
device() {
  mkdir -p "$out/$1"
  printf '{"orka": {"%s": {"installed": true, "open_id": "%s"}}}\n' "$2" "$3" >"$out/$1/native_settings.json"
  "$make_profile" --data-dir "$out/$1" --server "$url" --login "$2" --now "$now" --passed 17 --tutorial-done \
    >"$out/$1.profile" 2>"$out/$1.profile.err" || fail "$1: the profile was not prepared" "$1.profile"
}
account() { sed -n 's/.*"player_id": "\([^"]*\)".*/\1/p' "$out/$1.profile"; }
device A yoki yoki-open-a
device B marlo marlo-open-b
a=$(account A); b=$(account B)
[ -n "$a" ] && [ -n "$b" ] && [ "$a" != "$b" ] || fail "the two logins gave the accounts '$a' and '$b'" A.profile

# run DEVICE APP STEP FRAMES: signs in through the app by itself, puts the sign-in board away,
# opens the invitations and plays $out/STEP.txt; keeps the screen and the UI.
run() {
  printf '9 key back\n10 tap button_invite\n' | cat - "$out/$3.txt" >"$out/$3.play"
  "$app" --headless --data-dir "$out/$1" --server "$url" --login "$2" --now "$now" --touches "$out/$3.play" \
    --frames "$4" --dump-ui --screenshot "$out/$3.png" >"$out/$3.ui" 2>"$out/$3.err" || fail "$3: the run failed" "$3"
  ui "$3" | grep -q '"layers":\["InviteRewardLayer"\]' || fail "$3: the invitations are not open" "$3"
}
ui() { tr -d ' \n' <"$out/$1.ui"; }
claims() { ui "$1" | grep -o '"name":"info"' | wc -l; }
profile() { "$app" --headless --data-dir "$out/$1" --offline --player "$2" --profile 2>/dev/null | tr -d ' \n'; }
bag() { profile "$1" "$2" | sed -n "s/.*\"item_id\":\"$3\",\"item_num\":\([0-9]*\).*/\1/p"; }
jewels() { profile "$1" "$2" | sed -n 's/.*"jewel":\([0-9]*\).*/\1/p'; }

printf '' >"$out/a_none.txt"
run A yoki a_none 720
[ "$(claims a_none)" -eq 0 ] || fail "A can claim a tier before anyone named A" a_none
ui a_none | grep -q '"text":"添加Yoki好友"' || fail "A's link button does not name the messenger" a_none

potions=$(bag B "$b" item_103)
printf '12 tap text\n12.5 text %s\n13 key return\n14 tap button_get\n' "$a" >"$out/b_name.txt"
run B marlo b_name 960
[ "$(bag B "$b" item_103)" -eq $(( ${potions:-0} + 1 )) ] || fail "B's bag holds $(bag B "$b" item_103) item_103, not ${potions:-0} + 1" b_name
ui b_name | grep -q '"name":"button_get"' && fail "B's inviter panel is still up" b_name
ui b_name | grep -q '"text":"添加Marlo好友"' || fail "B's link button does not name the chat app" b_name

# The count of 1 opens the first tier alone; its claim pays 10 jewels once.
before=$(jewels A "$a")
printf '12 tap info\n' >"$out/a_claim.txt"
run A yoki a_claim 840
[ "$(jewels A "$a")" -eq $(( ${before:-0} + 10 )) ] || fail "A holds $(jewels A "$a") jewels, not ${before:-0} + 10" a_claim
[ "$(claims a_claim)" -eq 0 ] || fail "the claimed tier can still be claimed" a_claim
printf '' >"$out/a_again.txt"
run A yoki a_again 720
[ "$(claims a_again)" -eq 0 ] || fail "the claimed tier is open again at the next opening" a_again
[ "$(jewels A "$a")" -eq $(( ${before:-0} + 10 )) ] || fail "the next opening paid again" a_again

small=$(bag A "$a" item_101)
printf '12 tap button_add_vireo\n13 tap button_add_vireo\n' >"$out/a_link.txt"
run A yoki a_link 840
[ "$(bag A "$a" item_101)" -eq $(( ${small:-0} + 1 )) ] || fail "A's links paid $(bag A "$a" item_101) item_101, not ${small:-0} + 1" a_link
grep -q "OrkaJava share yoki link 2 ICON" "$out/a_link.err" || fail "the link did not go to a messenger conversation" a_link
echo "invite session: 5 steps passed"
