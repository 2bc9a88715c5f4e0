#!/bin/sh
# The key-value store lost (both generations gone) on a device that has played: the next start
# keeps the tutorial and story progress its files hold, and the session goes straight to a level.
set -u
app="$1"; make_profile="$2"; out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
. "$(dirname "$0")/expect_runs.sh"
data="$out/data"
"$make_profile" --data-dir "$data" --tutorial-done --passed 12 --now 1800000000 >/dev/null
sed -i 's/\[2\] = false,/[2] = true,/' "$data/dialog_progress.dat"
rm -f "$data/dialog_progress.dat.bak"
rm -f "$data/key_value_store.json" "$data/key_value_store.json.bak"
printf '%s\n' "4 tap button_guest" "10 tap button_get" "14 tap button_1" "17 tap button_13" "20 tap button_start" >"$out/touches"
expect "a session after the store was lost" 0 "" \
  "$app" --headless --data-dir "$data" --now 1800000000 --touches "$out/touches" --frames 1500
grep -q "first_start = true" "$data/tutorial_progress.dat" && ok || bad "the tutorial progress was wiped"
grep -q "\[2\] = true" "$data/dialog_progress.dat" && ok || bad "the story progress was wiped"
report "lost settings session"
