#!/bin/sh
# The free pre-game item lesson on level 5's information screen, from a profile past every other
# lesson with 20000 gold: the pointed item is chosen free and goes into the level; the back key
# leaves the screen open while the lesson points into it; a screen the back key closes before
# the lesson shows brings no lesson, and the level's next opening does.
set -u
app="$1"; make_profile="$2"; out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
failed=0
now=1800000000
open5='4 tap button_guest\n8 tap button_1\n10 tap button_5\n'

# name | lines after level 5's tap | frames | what must hold of the screen d and the profile p
while IFS='|' read -r name lines frames expect; do
  d="$out/data"; rm -rf "$d"
  "$make_profile" --data-dir "$d" --passed 4 --gold 20000 --tutorial-done --now $now >/dev/null || { echo "$name: make_profile failed"; failed=1; continue; }
  sed -i '/^ *level_5 = true,$/d' "$d/tutorial_progress.dat"
  printf "$open5$lines" >"$out/s.txt"
  if ! "$app" --headless --data-dir "$d" --now $now --seed 5 --touches "$out/s.txt" --frames "$frames" --dump-ui >"$out/ui" 2>"$out/err"; then
    echo "$name: the run failed"; grep -v 'not among the assets' "$out/err" | head -5; failed=1; continue
  fi
  "$app" --headless --data-dir "$d" --now $((now + 100)) --profile >"$out/profile" 2>/dev/null
  python3 - "$out/ui" "$out/profile" "$expect" <<'PY' || { echo "$name: not so: $expect"; head -c 700 "$out/ui"; echo; failed=1; }
import json, sys
d = json.load(open(sys.argv[1]))
p = json.load(open(sys.argv[2]))
names = [w["name"] for w in d["widgets"]]
sys.exit(0 if eval(sys.argv[3]) else 1)
PY
done <<'CASES'
the pointed item is chosen free|12 tap item_1\n|800|d["layers"] == ["LevelInfoLayer"] and d["overlays"] == ["TutorialInterface"] and names[0] == "button_start" and p["gold"] == 20000
the free item goes into the level at no cost|12 tap item_1\n13 tap button_start\n|1200|d["scene"] == "GameScene" and p["gold"] == 20000 and p["energy"]["power"] == 12
the back key keeps the screen the lesson points into|12 key back\n|800|d["layers"] == ["LevelInfoLayer"] and d["overlays"] == ["TutorialInterface"] and "item_1" in names[:2]
after the back key the lesson goes on into the level|12 key back\n13 tap item_1\n14 tap button_start\n|1200|d["scene"] == "GameScene" and p["gold"] == 20000
a screen closed in its opening brings no lesson|10.6 key back\n|800|d["layers"] == [] and d["overlays"] == []
its next opening does|10.6 key back\n12 tap button_5\n|900|d["layers"] == ["LevelInfoLayer"] and d["overlays"] == ["TutorialInterface"] and "item_1" in names[:2]
CASES
exit $failed
