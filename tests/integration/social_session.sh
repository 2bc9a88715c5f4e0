#!/bin/sh
# Two devices, each with its own tourist, on one game server, played by touch scripts from the
# hub: A finds B by id and asks to be friends, B agrees in the inbox, A gives B energy and B
# collects it; the next day B asks A for energy, A agrees and B finds the gift; A unfriends B;
# B claims a system mail's reward once.
# A third argument keeps the folders (with a screenshot of each step) there.
set -u
app="$1"; server="$2"; keep="${3:-}"
. "$(dirname "$0")/two_devices.sh"

# Rows of a list are listed (and tapped by number) from the last one up: in a list of two,
# info#1 is the second row.
# run DEVICE STEP FRAMES: plays $out/STEP.txt on the device's folder, keeps its screen and UI.
run() {
  printf '4 tap button_guest\n' | cat - "$out/$2.txt" >"$out/$2.play"
  "$app" --headless --data-dir "$out/$1" --server "$url" --now "$now" --touches "$out/$2.play" --frames "$3" \
    --dump-ui --screenshot "$out/$2.png" >"$out/$2.ui" 2>"$out/$2.err" || fail "$2: the run failed" "$2"
}
ui() { tr -d ' \n' <"$out/$1.ui"; }
# paid DEVICE STEP FRAMES: the step puts exactly one more item_101 in the device's bag.
paid() {
  before=$(bag "$1" item_101)
  run "$1" "$2" "$3"
  after=$(bag "$1" item_101)
  [ "${after:-0}" -eq $(( ${before:-0} + 1 )) ] || fail "$2: the bag holds ${after:-0} item_101, not ${before:-0} + 1" "$2"
}
bag() { "$app" --headless --data-dir "$out/$1" --offline --profile 2>/dev/null | tr -d ' \n' |
  sed -n "s/.*\"item_id\":\"$2\",\"item_num\":\([0-9]*\).*/\1/p"; }

now=1800000000
start_server $now
# A new player's first start leads into the tutorial's level 1; the next one reaches the hub,
# where the welcome gift is taken.
printf '' >"$out/first.txt"
printf '8 tap button_get\n8.05 down 540 688\n8.1 up 540 688\n' >"$out/gift.txt"
run A first 420
run A gift 600
run B first 420
run B gift 600
b=$("$app" --headless --data-dir "$out/B" --offline --profile 2>/dev/null | sed -n 's/.*"player_id": "\([^"]*\)".*/\1/p')
[ -n "$b" ] || fail "B has no player id" first

printf '10 tap button_friend\n12 tap button_add\n14 tap button_id\n15 tap editbox_id\n15.5 text %s\n16 key return\n16.5 tap button_search\n18 tap button_invite\n' "$b" >"$out/a_request.txt"
run A a_request 1260
# Sent: the invite button has gone dark and takes no touch.
ui a_request | grep -q '"layers":\["FriendLayer","FriendAddLayer"\]' || fail "A's dialogs are not open" a_request
ui a_request | grep -q '"name":"button_invite"' && fail "A's request was not sent" a_request

printf '10 tap button_mail\n12 tap button_agree\n' >"$out/b_agree.txt"
run B b_agree 900
ui b_agree | grep -q '"name":"button_agree"' && fail "B's agree button is still there" b_agree

printf '10 tap button_friend\n12 tap info#1\n13 tap button_give\n' >"$out/a_give.txt"
run A a_give 840
ui a_give | grep -q '"layers":\["FriendLayer","WarningLayer"\]' || fail "A's gift shows no toast" a_give
printf '10 tap button_friend\n' >"$out/b_list.txt"
run B b_list 780
ui b_list | grep -q '"name":"info"' || fail "B's friend list is empty" b_list
[ "$(ui b_list | grep -o '"name":"info"' | wc -l)" = 2 ] || fail "B's list does not hold A and B" b_list

printf '10 tap button_mail\n12 tap button_energy\n13 tap button_get\n' >"$out/b_collect.txt"
paid B b_collect 960

now=$((now + 86400))
start_server $now
printf '10 tap button_friend\n12 tap info#2\n13 tap button_demand\n' >"$out/b_ask.txt"
run B b_ask 900
printf '10 tap button_mail\n12 tap button_energy\n13 tap button_agree\n' >"$out/a_agree.txt"
run A a_agree 900
ui a_agree | grep -q '"name":"button_agree"' && fail "A's agree button is still there" a_agree
printf '10 tap button_mail\n12 tap button_energy\n' >"$out/b_gift.txt"
run B b_gift 840
ui b_gift | grep -q '"name":"button_get"' || fail "B's inbox holds no gift from A" b_gift

printf '10 tap button_friend\n12 tap button_delete\n13 tap image_select\n14 tap button_add\n' >"$out/a_unfriend.txt"
run A a_unfriend 960
[ "$(ui a_unfriend | grep -o '"name":"info"' | wc -l)" = 1 ] || fail "A's list still holds B" a_unfriend

# A system mail with a reward, put on the server by its operator: claimed once, gone after.
"$server" --db "sqlite:$out/server.db" mail send --title "欢迎回来" --content "送你一瓶小体力药水" --to "$b" \
  --award item_101:1 >"$out/mail.out" 2>&1 || fail "the operator's mail was refused" mail
printf '10 tap button_mail\n12 tap button_mail\n13 tap button_check\n14 tap button_get_0\n' >"$out/b_mail.txt"
paid B b_mail 960
printf '10 tap button_mail\n12 tap button_mail\n' >"$out/b_mail_again.txt"
run B b_mail_again 840
ui b_mail_again | grep -q '"name":"button_check"' && fail "the claimed mail is listed again" b_mail_again
[ "$(bag B item_101)" -eq "${after:-0}" ] || fail "the second opening paid again" b_mail_again
echo "social session: 10 steps passed"
