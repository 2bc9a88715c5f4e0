#!/bin/sh
# Sessions from a package whose tables parse but hold damaged rows: each plays on, logs what it
# cannot read and trips no sanitizer.
set -u
app="$1"; make_profile="$2"; root="$3"; out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
. "$(dirname "$0")/expect_runs.sh"
printf '%s\n' "4 tap button_guest" "10 tap button_get" "14 tap button_1" "17 tap button_13" "20 tap button_start" >"$out/level"
printf '%s\n' "4 tap button_guest" "10 tap button_get" "14 tap button_mission" "16 key back" "18 tap button_star_box" \
  "20 key back" "22 tap button_1" >"$out/hub"
n=0
# case: table, sed expression, touches, text the log must hold
while read -r table edit touches text; do
  n=$((n + 1)); pkg="$out/pkg$n"
  for top in src res; do
    mkdir -p "$pkg/$top"
    for entry in "$root/$top"/*; do ln -s "$entry" "$pkg/$top/"; done
  done
  rm "$pkg/res/script"; cp -r "$root/res/script" "$pkg/res/script"
  sed -i "$edit" "$pkg/res/script/$table"
  "$make_profile" --data-dir "$out/d$n" --tutorial-done --passed 12 --now 1800000000 >/dev/null
  expect "$table: $edit" 0 "$text" \
    "$app" --headless --root "$pkg" --data-dir "$out/d$n" --now 1800000000 --touches "$out/$touches" --frames 1500
done <<CASES
section_info.json s/"section_id":.2,/"section_no":2,/ level row 2 of script/section_info has no section_id
star_reward_info.json s/"star_count":.[0-9]*/"star_count":1e300/g hub
achv_info.json s/"target_num":.[0-9]*/"target_num":1e300/g hub
mission_info.json s/"mission_level":.[0-9]*/"mission_level":1e300/g hub
CASES
report "damaged tables session"
