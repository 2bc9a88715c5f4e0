#!/bin/sh
# Level 1 from a new player's data folder (past the tutorial) through the hub: its information screen, the start (energy
# 15 -> 12), a win by a scripted link, the win screen, the record in the profile and on the
# server; then the win screen's next opens level 2's information screen on its map.
set -u
app="$1"; touches="$2"; make_profile="$3"; out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
failed=0
now=1790000000
profile() { "$app" --headless --data-dir "$out/$1" --now $((now + 100)) --profile; }
run() {  # data folder, script, frames
  "$make_profile" --data-dir "$out/$1" --tutorial-done >/dev/null 2>&1 || { echo "$1: make_profile failed"; failed=1; }
  "$app" --headless --verbose --data-dir "$out/$1" --now $now --seed 5 --touches "$2" --frames "$3" --dump-ui >"$out/$1.out" 2>"$out/$1.log" ||
    { echo "$1: the run failed"; tail -20 "$out/$1.log"; failed=1; }
}
check() { grep -q "$2" "$3" || { echo "$1"; head -40 "$3"; failed=1; }; }
# A Python expression over the JSON record in the file, as d.
holds() { python3 -c "import json,sys; d=json.load(open(sys.argv[1])); sys.exit(0 if ($2) else 1)" "$3" ||
  { echo "$1"; head -60 "$3"; failed=1; }; }

head -4 "$touches" | head -3 >"$out/info.txt"
run info "$out/info.txt" 700
holds "the level information screen is not open" 'd["layers"] == ["LevelInfoLayer"]' "$out/info.out"
check "the stored best is not uploaded when the screen opens" 'server: POST chapter/2042 200' "$out/info.log"
profile info | grep -q '"power": 15,' || { echo "energy spent before the start"; failed=1; }

head -4 "$touches" >"$out/start.txt"
run start "$out/start.txt" 900
check "the level does not run after the start" '"scene": "GameScene"' "$out/start.out"
profile start | grep -q '"power": 12,' || { echo "the start did not spend 3 energy"; profile start; failed=1; }

run win "$touches" 2400
holds "no win screen after the winning link" 'd["layers"] == ["WinLayer"]' "$out/win.out"
check "the win is not uploaded" 'server: POST chapter/2042 200' "$out/win.log"
profile win >"$out/win.json"
holds "level 1 is not recorded with its stars and best score" 'd["levels"][0]["is_pass"] and d["levels"][0]["star_count"] == 3 and d["levels"][0]["max_score"] > 0' "$out/win.json"
holds "level 2 is not open" 'd["levels"][1]["is_enable"] and not d["levels"][1]["is_pass"]' "$out/win.json"
holds "the three stars' energy is not granted" 'd["energy"]["power"] == 15 and d["gold"] > 0' "$out/win.json"

# Level 1's story dialog at its finish plays over level 2's map first; taps lead it through.
{ cat "$touches"; echo "45 tap button_next"; for t in 60 62 64 66 68 70; do echo "$t down 540 960"; echo "$t.1 up 540 960"; done; } >"$out/next.txt"
run next "$out/next.txt" 4500
check "next does not lead to the hub" '"scene": "ExternalScene"' "$out/next.out"
holds "next does not open the next level's information screen" 'd["layers"] == ["LevelInfoLayer"]' "$out/next.out"
exit $failed
