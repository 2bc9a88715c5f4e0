#!/bin/sh
# The lessons that screens of the hub start, each from a profile past every other lesson with
# 20000 gold. Level 5's information screen: the pointed pre-game item is chosen free and goes
# into the level; the back key leaves the screen open while the lesson points into it. The level
# information screen, the album, the star rewards and the role screen: one the back key closes
# before its lesson shows brings no lesson, and its next opening does.
set -u
app="$1"; make_profile="$2"; out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
failed=0
now=1800000000
# The taps that open the lesson's screen on the hub.
opening() {
  case "$1" in
    level_5) printf '%s' '8 tap button_1\n10 tap button_5\n' ;;
    album) printf '%s' '8 tap button_open\n10 tap button#1\n' ;;
    star_reward) printf '%s' '10 tap button_star_box\n' ;;
    role_screen) printf '%s' '10 tap button_role\n' ;;
  esac
}

# name | the lesson not yet done | lines after its screen's opening | frames | what must hold of
# the screen d and the profile p
while IFS='|' read -r name lesson lines frames expect; do
  d="$out/data"; rm -rf "$d"
  "$make_profile" --data-dir "$d" --passed 4 --gold 20000 --tutorial-done --now $now >/dev/null || { echo "$name: make_profile failed"; failed=1; continue; }
  sed -i "/^ *$lesson = true,\$/d" "$d/tutorial_progress.dat"
  printf "4 tap button_guest\n$(opening "$lesson")$lines" >"$out/s.txt"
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
the pointed item is chosen free|level_5|12 tap item_1\n|800|d["layers"] == ["LevelInfoLayer"] and d["overlays"] == ["TutorialInterface"] and names[0] == "button_start" and p["gold"] == 20000
the free item goes into the level at no cost|level_5|12 tap item_1\n13 tap button_start\n|1200|d["scene"] == "GameScene" and p["gold"] == 20000 and p["energy"]["power"] == 12
the back key keeps the screen the lesson points into|level_5|12 key back\n|800|d["layers"] == ["LevelInfoLayer"] and d["overlays"] == ["TutorialInterface"] and "item_1" in names[:2]
after the back key the lesson goes on into the level|level_5|12 key back\n13 tap item_1\n14 tap button_start\n|1200|d["scene"] == "GameScene" and p["gold"] == 20000
a level screen closed in its opening brings no lesson|level_5|10.6 key back\n|800|d["layers"] == [] and d["overlays"] == []
its next opening does|level_5|10.6 key back\n12 tap button_5\n|900|d["layers"] == ["LevelInfoLayer"] and d["overlays"] == ["TutorialInterface"] and "item_1" in names[:2]
an album closed in its opening brings no lesson|album|10.25 key back\n|720|d["layers"] == [] and d["overlays"] == []
its next opening does|album|10.25 key back\n12 tap button#1\n|840|d["layers"] == ["BookLayer"] and d["overlays"] == ["TutorialInterface"]
a star reward screen closed in its opening brings no lesson|star_reward|10.25 key back\n|720|d["layers"] == [] and d["overlays"] == []
its next opening does|star_reward|10.25 key back\n12 tap button_star_box\n|840|d["layers"] == ["StarRewardLayer"] and d["overlays"] == ["TutorialInterface"]
a role screen closed in its opening brings no lesson|role_screen|10.35 key back\n|720|d["layers"] == [] and d["overlays"] == []
its next opening does|role_screen|10.35 key back\n12 tap button_role\n|840|d["layers"] == ["RoleInfoLayer"] and d["overlays"] == ["TutorialInterface"]
CASES
exit $failed
