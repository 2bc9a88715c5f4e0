#!/bin/sh
# The shop's sales by touch script from prepared profiles, against the game's own server: an item
# bought for jewels, a jewel pack paid in the sandbox (granted once, the order paid), a failed
# payment, a grant surviving a kill, the lucky gift bought after the hub offers it, the
# purchase-limited offer sold once (also when its popup is put away by the back key), and the
# time-limited offer's window on the game's clock and across days from the hub.
set -u
app="$1"; make_profile="$2"; server="$3"; out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
t0=1800000000
failed=0; passed=0
fail() { echo "$1"; failed=$((failed+1)); }
ok() { passed=$((passed+1)); }
profile() { "$app" --headless --data-dir "$1" --now "$t0" --profile 2>/dev/null | tr -d ' \n'; }
prepare() { dir="$out/$1"; shift; "$make_profile" --data-dir "$dir" --tutorial-done "$@" >/dev/null 2>&1 || fail "$dir: make_profile failed"; }
# session NAME DEMO SCRIPT FRAMES: a run over the title card with the touches of SCRIPT
session() {
  printf "$3" >"$out/$1.txt"
  "$app" --headless --data-dir "$out/$1" --now "$t0" --ui-demo "$2" --touches "$out/$1.txt" --frames "$4" --dump-ui \
    >"$out/$1.ui" 2>"$out/$1.log" || fail "$1: the run failed: $(tail -n 3 "$out/$1.log")"
}
# hub NAME SCRIPT FRAMES: a run from the start scene, the hub's shop button first
hub() {
  printf "4 tap button_guest\n8 tap button_shop\n$2" >"$out/$1.txt"
  "$app" --headless --data-dir "$out/$1" --now "$t0" --touches "$out/$1.txt" --frames "$3" --dump-ui \
    >"$out/$1.ui" 2>"$out/$1.log" || fail "$1: the run failed: $(tail -n 3 "$out/$1.log")"
}
has() { case "$2" in *"$3"*) ok ;; *) fail "$1: lacks $3 in $(printf "%s" "$2" | cut -c1-300)" ;; esac; }
orders() { "$server" --db "sqlite:$out/$1/game_server.db" orders list 2>/dev/null; }

prepare buy --jewels 200
session buy buy_item '1 tap button_buy\n' 120
has buy "$(profile "$out/buy")" '"jewel":103,'
has buy "$(profile "$out/buy")" '{"item_id":"item_301","item_num":3}'

prepare jewels --jewels 5
hub jewels '10 tap button_jewel\n11 tap button_buy#5\n' 900
has jewels "$(profile "$out/jewels")" '"jewel":65,'
[ "$(orders jewels | grep -c ' 60jewel price 6 paid$')" = 1 ] && [ "$(orders jewels | wc -l)" = 1 ] && ok ||
  fail "jewels: the orders are $(orders jewels)"

prepare refused --jewels 5
"$server" --db "sqlite:$out/refused/game_server.db" setting set payment_outcome failure >/dev/null 2>&1
hub refused '10 tap button_jewel\n11 tap button_buy#5\n' 900
has refused "$(profile "$out/refused")" '"jewel":5,'
has refused "$(tr -d ' \n' <"$out/refused.ui")" '"layers":["ShopLayer","CommonPopupLayer"]'
has refused "$(orders refused)" ' failed'

# A kill as soon as the grant is saved: the next start has it, once.
prepare killed --jewels 5
printf '4 tap button_guest\n8 tap button_shop\n10 tap button_jewel\n11 tap button_buy#5\n' >"$out/killed.txt"
"$app" --headless --data-dir "$out/killed" --now "$t0" --touches "$out/killed.txt" --frames 100000 \
  >/dev/null 2>&1 &
game=$!
i=0
while [ $i -lt 1200 ] && ! grep -qs 'player_jewel = 65,' "$out/killed/1player_base_data.dat"; do sleep 0.05; i=$((i+1)); done
kill -9 "$game" 2>/dev/null; wait "$game" 2>/dev/null
has killed "$(profile "$out/killed")" '"jewel":65,'
[ "$(orders killed | grep -c ' paid$')" = 1 ] && ok || fail "killed: the orders are $(orders killed)"

# The hub's level map offers the lucky gift the last win rolled; a pack opened, its prize paid.
prepare lucky --passed 10 --base is_create_lucky_gift=true
# With the sign-in open its board shows by itself over the hub: the back key puts it away.
printf '4 tap button_guest\n6 key back\n8 tap button_1\n10 tap 2#2\n13 tap button_get\n' >"$out/lucky.txt"
"$app" --headless --data-dir "$out/lucky" --now "$t0" --seed 5 --touches "$out/lucky.txt" --frames 1000 >/dev/null 2>&1 ||
  fail "lucky: the run failed"
has lucky "$(orders lucky)" 'LuckyGift price 6 paid'
has lucky "$(profile "$out/lucky")" '"jewel":64,'

# The purchase-limited offer is sold once; the next shortage goes to the jewel offer.
prepare limit --base is_buy_springsale=true
session limit jewel_shortage '1 tap button_buy\n3 tap button_get\n' 300
has limit "$(profile "$out/limit")" '"jewel":45,'
session limit jewel_shortage '' 60
has limit "$(tr -d ' \n' <"$out/limit.ui")" '"layers":["SpecialGiftLayer"]'

# Its success popup put away by the back key, the purchase-limited offer goes with it, so its
# buy button is not there to be pressed again.
prepare limit-back --base is_buy_springsale=true
session limit-back limit_gift '1 tap button_buy\n3 key back\n' 300
has limit-back "$(tr -d ' \n' <"$out/limit-back.ui")" '"layers":[]'
has limit-back "$(profile "$out/limit-back")" '"jewel":45,'
[ "$(orders limit-back | grep -c ' LimitGift price 1 paid$')" = 1 ] && ok || fail "limit-back: the orders are $(orders limit-back)"

# The time-limited offer while its two hours run, and the purchase-limited one after them.
prepare sale --base springsale_start_time=$((t0 - 5405))
session sale jewel_shortage '' 60
has sale "$(tr -d ' \n' <"$out/sale.ui")" '"layers":["SpringsaleLayer","WarningLayer"]'
"$app" --headless --data-dir "$out/sale" --now $((t0 + 1800)) --ui-demo jewel_shortage --dump-ui 2>/dev/null | tr -d ' \n' >"$out/sale.late"
has sale "$(cat "$out/sale.late")" '"layers":["LimitGiftLayer","WarningLayer"]'

# The hub's sale button across days: bought on the first, gone for the rest of it, back the next.
prepare day --passed 7 --base springsale_start_time=$((t0 - 86400)) --base is_buy_springsale=true
at() {
  printf "4 tap button_guest\n6 key back\n$3" >"$out/$1.txt"
  "$app" --headless --data-dir "$out/day" --now "$2" --touches "$out/$1.txt" --frames "$4" --dump-ui >"$out/$1.dump" 2>"$out/$1.log" ||
    fail "$1: the run failed: $(tail -n 3 "$out/$1.log")"
  tr -d ' \n' <"$out/$1.dump" >"$out/$1.ui"
}
at day1 "$t0" '9 tap button_springsale\n11 tap button_buy\n13 tap button_get\n' 900
has day1 "$(orders day)" 'Springsale price 18 paid'
has day1 "$(profile "$out/day")" '"jewel":180,'
at day1-later $((t0 + 3600)) '' 600
# Only a hub that is there can show the sale is gone.
case "$(cat "$out/day1-later.ui")" in
  *'"name":"button_springsale"'*) fail "day1-later: the bought sale is offered again" ;;
  *'"scene":"ExternalScene"'*) ok ;;
  *) fail "day1-later: no hub: $(cut -c1-300 "$out/day1-later.ui")" ;;
esac
at day2 $((t0 + 86400)) '9 tap button_springsale\n' 700
has day2 "$(cat "$out/day2.ui")" '"layers":["SpringsaleLayer"]'

echo "shop run: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
