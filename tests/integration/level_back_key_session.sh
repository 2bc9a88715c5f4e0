#!/bin/sh
# The back key at every step of a level's entry and end, each time with exactly one handler run
# and nothing granted twice or lost: during the start sequence (the level starts, its energy
# spent once), on the win screen before its stars have landed (the hub, the win recorded and
# rewarded as without the key), and during a continue's payment in the sandbox (the payment
# goes through once: five moves more, the level goes on, no failure counted).
set -u
app="$1"; win_touches="$2"; lose_touches="$3"; make_profile="$4"; server="$5"; out=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; wait 2>/dev/null; rm -rf "$out"' EXIT
failed=0
now=1790000000
fail() { echo "$1"; [ -f "$out/$2.log" ] && tail -5 "$out/$2.log"; failed=1; }
# A Python expression over the JSON record in the file, as d.
holds() { python3 -c "import json,sys; d=json.load(open(sys.argv[1])); sys.exit(0 if ($2) else 1)" "$3" ||
  { echo "$1"; head -30 "$3"; failed=1; }; }
profile() { "$app" --headless --data-dir "$out/$1" --now $((now + 100)) --offline --profile >"$out/$1.json" 2>/dev/null; }
# hub NAME SCRIPT FRAMES: a session from the start scene of a player past the tutorial
hub() {
  "$make_profile" --data-dir "$out/$1" --tutorial-done >/dev/null 2>&1 || fail "$1: make_profile failed" "$1"
  "$app" --headless --data-dir "$out/$1" --now $now --seed 5 --touches "$2" --frames "$3" --dump-ui >"$out/$1.ui" 2>"$out/$1.log" ||
    fail "$1: the run failed" "$1"
}

# During the start sequence: the key changes nothing, the level starts and costs 3 energy once.
{ head -4 "$win_touches"; echo "12.1 key back"; echo "12.3 key back"; } >"$out/start.txt"
hub start "$out/start.txt" 900
holds "the back key kept the level from starting" 'd["scene"] == "GameScene" and d["layers"] == []' "$out/start.ui"
profile start
holds "the start did not cost 3 energy once" 'd["energy"]["power"] == 12' "$out/start.json"

# On the win screen while its stars land: the hub, with the same record and rewards as a win
# left by its close button after the stars.
{ cat "$win_touches"; echo "43.4 key back"; echo "43.45 key back"; } >"$out/win_back.txt"
{ cat "$win_touches"; echo "48 tap button_close"; } >"$out/win_close.txt"
hub win_back "$out/win_back.txt" 2400
hub win_close "$out/win_close.txt" 2600
for run in win_back win_close; do
  holds "$run: not back in the hub" 'd["scene"] == "ExternalScene"' "$out/$run.ui"
  profile $run
done
holds "the back key lost the win's record or rewards" \
  'd["levels"][0]["is_pass"] and d["levels"][0]["star_count"] == 3 and d["energy"]["power"] == 15 and d["gold"] > 0' "$out/win_back.json"
python3 -c "import json,sys; a,b=(json.load(open(f)) for f in sys.argv[1:]); sys.exit(0 if a['gold']==b['gold'] and a['levels'][:2]==b['levels'][:2] else 1)" \
  "$out/win_back.json" "$out/win_close.json" || fail "the back key granted otherwise than the close button" win_back

# A continue paid in the sandbox of a game server of its own, with and without the back key
# while the payment is pending.
"$server" --db "sqlite:$out/server.db" --port 0 2>"$out/server.err" &
pid=$!
url=
for _ in $(seq 100); do
  url=$(sed -n 's/.*listening on \([^ ]*\) .*/\1/p' "$out/server.err")
  [ -n "$url" ] && break
  sleep 0.1
done
[ -n "$url" ] || { echo "the game server did not start"; exit 1; }
fails() { sed -n '/mission_id = "mission_002"/,/}/s/ *fail_times = \([0-9]*\),/\1/p' "$out/$1/"*player_mission_data.dat; }
pay() {  # name, extra script lines
  printf '4 tap button_guest\n' >"$out/$1_guest.txt"
  "$app" --headless --data-dir "$out/$1" --server "$url" --touches "$out/$1_guest.txt" --frames 420 >/dev/null 2>"$out/$1.log" ||
    fail "$1: the tourist's first start failed" "$1"
  { cat "$lose_touches"; printf "$2"; } >"$out/$1.txt"
  "$app" --headless --data-dir "$out/$1" --server "$url" --level 2 --seed 7 --touches "$out/$1.txt" --frames 4700 \
    --dump-scene >"$out/$1.scene" 2>"$out/$1.log" || fail "$1: the run failed" "$1"
}
orders() { "$server" --db "sqlite:$out/server.db" orders list 2>/dev/null | grep -c ' Revive price 6 paid$'; }
pay paid '104 tap button_continue\n'
holds "the paid continue did not add five moves once, or the level did not go on" \
  'd["moves"] == 5 and d["verdict"] is None and "ended" not in d' "$out/paid.scene"
[ "$(orders)" = 1 ] || fail "the continue is not paid once: $("$server" --db "sqlite:$out/server.db" orders list 2>&1)" paid
[ "$(fails paid)" = 0 ] || fail "the paid continue counted a failure" paid
pay pending_back '104 tap button_continue\n104.02 key back\n104.06 key back\n104.1 tap button_close\n'
holds "the back key or close during the payment ran a second handler" \
  'd["moves"] == 5 and d["verdict"] is None and "ended" not in d' "$out/pending_back.scene"
[ "$(fails pending_back)" = 0 ] || fail "the back key during the payment counted a failure" pending_back
[ "$(orders)" = 2 ] || fail "the continue under the back key is not paid once" pending_back
exit $failed
