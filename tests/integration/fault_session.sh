#!/bin/sh
# A system mail's reward claimed through a proxy that drops the claim before the server: the claim
# pays nothing and stays to make again; made again with the road clear, it pays once and the mail
# is gone at the next opening.
# A third argument keeps the folders there.
set -u
app="$1"; server="$2"; keep="${3:-}"
. "$(dirname "$0")/two_devices.sh"
proxy=
trap '[ -n "$proxy" ] && kill "$proxy" 2>/dev/null; cleanup' EXIT

start_server 1800000000
: >"$out/rules"
python3 "$(dirname "$0")/fault_proxy.py" "$url" "$out/rules" "$out/proxy.log" 2>"$out/proxy.err" &
proxy=$!
for _ in $(seq 100); do
  via=$(sed -n 's/.*listening on \([^ ]*\).*/\1/p' "$out/proxy.err" 2>/dev/null)
  [ -n "$via" ] && break
  sleep 0.1
done
[ -n "$via" ] || fail "the proxy did not start" proxy
via="$via/${url#http://*/}"

# run STEP FRAMES: plays $out/STEP.txt on device A through the proxy, keeps its UI.
run() {
  printf '4 tap button_guest\n' | cat - "$out/$1.txt" >"$out/$1.play"
  "$app" --headless --data-dir "$out/A" --server "$via" --now 1800000000 --touches "$out/$1.play" --frames "$2" \
    --dump-ui >"$out/$1.ui" 2>"$out/$1.err" || fail "$1: the run failed" "$1"
}
ui() { tr -d ' \n' <"$out/$1.ui"; }
potions() { "$app" --headless --data-dir "$out/A" --offline --profile 2>/dev/null | tr -d ' \n' |
  sed -n 's/.*"item_id":"item_101","item_num":\([0-9]*\).*/\1/p'; }

printf '' >"$out/first.txt"
printf '8 tap button_get\n8.05 down 540 688\n8.1 up 540 688\n' >"$out/gift.txt"
run first 420
run gift 600
a=$("$app" --headless --data-dir "$out/A" --offline --profile 2>/dev/null | sed -n 's/.*"player_id": "\([^"]*\)".*/\1/p')
[ -n "$a" ] || fail "A has no player id" first
"$server" --db "sqlite:$out/server.db" mail send --title "欢迎回来" --content "送你一瓶小体力药水" --to "$a" \
  --award item_101:1 >"$out/mail.out" 2>&1 || fail "the operator's mail was refused" mail
before=$(potions)

printf '10 tap button_mail\n12 tap button_mail\n13 tap button_check\n14 tap button_get_0\n' >"$out/claim.txt"
echo "message/2018 drop" >"$out/rules"
run claim 960
grep -q '^message/2018 drop$' "$out/proxy.log" || fail "the claim did not meet the proxy" claim
[ "$(potions)" = "$before" ] || fail "a claim the server never saw paid $(potions) potions, not $before" claim
ui claim | grep -q '"name":"button_get_0"' || fail "the dropped claim cannot be made again" claim

: >"$out/rules"
run claim 960
[ "$(potions)" -eq $(( ${before:-0} + 1 )) ] || fail "the claim made again paid $(potions) potions, not $before + 1" claim
printf '10 tap button_mail\n12 tap button_mail\n' >"$out/again.txt"
run again 840
ui again | grep -q '"name":"button_check"' && fail "the claimed mail is listed again" again
[ "$(potions)" -eq $(( ${before:-0} + 1 )) ] || fail "the next opening paid again" again
echo "fault session: 3 steps passed"
