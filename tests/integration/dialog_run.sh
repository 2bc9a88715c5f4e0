#!/bin/sh
# Every start trigger of the story dialogs opens its dialog: a prepared profile that has passed
# the levels before it and the tutorial, a session that taps the trigger's section on the world
# map and the level on its map, and --dump-ui shows the story player over the hub.
set -u
app="$1"; make_profile="$2"; root="$3"; out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# "level section index" of every start trigger, from the trigger list and the level table.
python3 - "$root" >"$out/rows" <<'PY'
import json, sys
root = sys.argv[1]
triggers = json.load(open(root + "/src/GameEx/Resources/DialogConfigs/DialogConfigList.json"))
missions = json.load(open(root + "/res/script/mission_info.json"))
rows = [missions[k] for k in sorted((k for k in missions if k.isdigit() and int(k) >= 1), key=int)]
count = {}
for r in rows: count[r["mission_section"]] = count.get(r["mission_section"], 0) + 1
for t in triggers:
    if t["toggle_condition"]["type"] != "LEVEL_START": continue
    level = t["toggle_condition"]["constraint"]
    section = next(r["mission_section"] for r in rows if r["mission_level"] == level)
    gift = next(r.get("new_system", "") for r in rows if r["mission_level"] == level).startswith("gift_")
    print(level, section, level - sum(n for s, n in count.items() if s < section), int(gift))
PY
[ $? -eq 0 ] && [ -s "$out/rows" ] || { echo "no start trigger read from the trigger list"; exit 1; }
passed=0; failed=0
while read -r level section index gift; do
  d="$out/l$level"
  "$make_profile" --data-dir "$d" --passed $((level - 1)) --tutorial-done >/dev/null 2>&1 || { echo "level $level: make_profile failed"; failed=$((failed + 1)); continue; }
  # Past level 7 the sign-in board shows by itself over the hub: the back key puts it away. A
  # first visit of the section's map lets the marker walk to the newest level (and its popups
  # show; a level gift's is taken, else it comes back with the walk); the second taps the level.
  board=''; [ "$level" -gt 7 ] && board='6 key back\n'
  take=''; [ "$gift" -eq 1 ] && take='11 tap button_close\n'
  printf "4 tap button_guest\n${board}8 tap button_%s\n${take}" "$section" >"$out/w.txt"
  "$app" --headless --data-dir "$d" --touches "$out/w.txt" --frames 800 >/dev/null 2>&1
  printf "4 tap button_guest\n${board}8 tap button_%s\n10 tap button_%s\n" "$section" "$index" >"$out/s.txt"
  if "$app" --headless --data-dir "$d" --touches "$out/s.txt" --frames 700 --dump-ui >"$out/ui" 2>"$out/err" &&
     tr -d ' \n' <"$out/ui" | grep -q '"scene":"ExternalScene","clock":[0-9.]*,"layers":\[\],.*"overlays":\["DialogLayer"\]}$'; then
    passed=$((passed + 1))
  else
    echo "level $level (section $section, button $index): no story dialog"; tail -2 "$out/err"; failed=$((failed + 1))
  fi
  rm -rf "$d"
done <"$out/rows"
echo "dialog run: $passed passed, $failed failed"
[ "$failed" -eq 0 ] && [ "$passed" -gt 0 ]
