#!/bin/sh
# The developer scene only in a developer's data folder (TEST_MODE 1 in native_settings.json):
# without it no widget of it shows, on the hub's bar or by --ui-demo; with it the bar's entry
# opens it, and a level starts from it behind the loading scene.
set -u
app="$1"; make_profile="$2"; out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
failed=0

# name, settings file text (empty: none), expected scene, more options (--ui-demo test unless given)
run() {
  name="$1"; settings="$2"; want="$3"; shift 3
  [ $# -gt 0 ] && [ "$1" = "--hub" ] && { shift; } || set -- --ui-demo test "$@"
  mkdir -p "$out/$name"
  [ -n "$settings" ] && printf '%s' "$settings" >"$out/$name/native_settings.json"
  "$app" --headless --data-dir "$out/$name" --dump-ui "$@" >"$out/$name.out" 2>"$out/$name.log" ||
    { echo "$name: the run failed"; cat "$out/$name.log"; failed=1; return; }
  grep -q "\"scene\": \"$want\"" "$out/$name.out" || { echo "$name: not $want"; cat "$out/$name.out"; failed=1; }
}
absent() {
  if grep -q '"name": "menu_clear"' "$out/$1.out"; then echo "$1: a developer widget shows"; failed=1; fi
}

run none "" TitleScene
absent none
run zero '{"game_config": {"TEST_MODE": 0}}' TitleScene
absent zero
run text '{"game_config": {"TEST_MODE": "1"}}' TitleScene
absent text
run on '{"game_config": {"TEST_MODE": 1}}' TestScene
grep -q '"name": "menu_clear"' "$out/on.out" || { echo "on: the developer scene has no controls"; failed=1; }

# From the start scene to the hub: its bar has the entry only with the flag. A player past the
# tutorial, which leads a new one into level 1.
for d in hub_off hub_shown hub_on; do "$make_profile" --data-dir "$out/$d" --tutorial-done >/dev/null 2>&1 || { echo "$d: make_profile failed"; failed=1; }; done
printf '4 tap button_guest\n' >"$out/guest.txt"
run hub_off "" ExternalScene --hub --touches "$out/guest.txt" --frames 420
if grep -q '"name": "test_mode"' "$out/hub_off.out"; then echo "hub_off: the bar shows 测试模式"; failed=1; fi
# The entry stands clear of the top bar and the hub's buttons beside it.
run hub_shown '{"game_config": {"TEST_MODE": 1}}' ExternalScene --hub --touches "$out/guest.txt" --frames 420
python3 "$(dirname "$0")/ui_apart.py" "$out/hub_shown.out" test_mode energy gold button_star_box button_luckyroller ||
  { echo "hub_shown: 测试模式 is not clear of its neighbours"; failed=1; }
printf '4 tap button_guest\n8 tap test_mode\n' >"$out/entry.txt"
run hub_on '{"game_config": {"TEST_MODE": 1}}' TestScene --hub --touches "$out/entry.txt" --frames 560
grep -q '"name": "menu_clear"' "$out/hub_on.out" || { echo "hub_on: the developer scene has no controls"; failed=1; }

printf '0.5 tap button_plus\n1 tap button_enter\n' >"$out/enter.txt"
run enter '{"game_config": {"TEST_MODE": 1}}' GameScene --touches "$out/enter.txt" --frames 400
"$app" --headless --data-dir "$out/enter" --profile >"$out/profile.json" 2>/dev/null || { echo "--profile failed"; failed=1; }
# Level 2 entered: level 1 below it passed, level 2 itself not.
tr -d ' \n' <"$out/profile.json" | grep -q '"mission_id":"mission_001","is_enable":true,"is_pass":true' ||
  { echo "enter: level 1 is not passed"; failed=1; }
tr -d ' \n' <"$out/profile.json" | grep -q '"mission_id":"mission_002","is_enable":true,"is_pass":false' ||
  { echo "enter: level 2 is not open and unpassed"; failed=1; }
exit $failed
