#!/bin/sh
# Energy across a real restart of the game on an injected clock: one run makes the profile, the
# save is edited as the game would leave it (12 of 15, a countdown), a later run credits the time.
set -u
app="$1"; out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
t0=1800000000
failed=0; passed=0

field() { sed -n "s/^ *\"$1\": \([0-9-]*\),*$/\1/p" "$2" | head -n 1; }

# case: countdown, seconds later, expected energy, expected countdown
check() {
  dir="$out/$1"; countdown="$2"; later="$3"
  "$app" --headless --data-dir "$dir" --now "$t0" --profile >"$dir.first" 2>/dev/null || { echo "$1: first run failed"; failed=$((failed+1)); return; }
  base="$dir/local_playerplayer_base_data.dat"
  sed -i "s/player_power = 15,/player_power = 12,/; s/player_left_recover_time = 600,/player_left_recover_time = $countdown,/" "$base"
  "$app" --headless --data-dir "$dir" --now $((t0 + later)) --profile >"$dir.second" 2>/dev/null || { echo "$1: second run failed"; failed=$((failed+1)); return; }
  power=$(field power "$dir.second"); left=$(field countdown "$dir.second")
  if [ "$power" = "$4" ] && [ "$left" = "$5" ]; then passed=$((passed+1)); else
    echo "$1: energy $power countdown $left, expected $4 and $5"; failed=$((failed+1)); fi
}

check closed-1300s 600 1300 14 500
check short-countdown 50 1300 15 600
check clock-set-back 600 -60 12 600

if "$app" --headless --data-dir "$out/bad" --player "../x" --profile >/dev/null 2>"$out/err"; then
  echo "a player id with a path step ran"; failed=$((failed+1))
else passed=$((passed+1)); fi

echo "profile restart: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
