#!/bin/sh
# A whole start from a fresh data folder: the start scene, the start button, and the tutorial's
# level 1 for the new player; the profile is the new account's; a second start on the same folder
# needs no server login and leads to the hub.
set -u
app="$1"; out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
failed=0
printf '4 tap button_guest\n' >"$out/guest.txt"

run() {  # name, the scene the start leads to
  "$app" --headless --data-dir "$out/d" --touches "$out/guest.txt" --frames 420 --dump-ui --verbose >"$out/$1.out" 2>"$out/$1.log" ||
    { echo "$1: the run failed"; cat "$out/$1.log"; failed=1; }
  grep -q "\"scene\": \"$2\"" "$out/$1.out" || { echo "$1: $2 is not the running scene"; cat "$out/$1.out"; failed=1; }
}

run first GameScene
[ "$(grep -c 'server: POST account/2007 ' "$out/first.log")" = 1 ] || { echo "first: not one guest login"; failed=1; }
"$app" --headless --data-dir "$out/d" --profile >"$out/profile.json" 2>/dev/null || { echo "--profile failed"; failed=1; }
account=$(sed -n 's/^ *tourist_server_account = "\([^"]*\)",$/\1/p' "$out/d/account_data.dat")
[ -n "$account" ] || { echo "no tourist account in the account file"; failed=1; }
grep -q "\"player_id\": \"$account\"" "$out/profile.json" || { echo "--profile is not the account's"; cat "$out/profile.json"; failed=1; }
grep -q '"gold": 0,' "$out/profile.json" || { echo "--profile is not a fresh profile"; failed=1; }

run second ExternalScene
if grep -q 'server: POST account/2007 ' "$out/second.log"; then echo "second: a guest login again"; failed=1; fi
exit $failed
