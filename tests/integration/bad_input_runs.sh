#!/bin/sh
# The game run as a careless user or an attacker would: each run ends by itself, with the exit
# code and the message a player can act on.
set -u
app="$1"; fixtures="$2"; out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
map="$fixtures/maps/GameEx/Resources/Levels/level_907.json"
. "$(dirname "$0")/expect_runs.sh"

# A second game on a data folder another one holds.
mkdir -p "$out/held"
expect "second game" 1 "the data folder $out/held/ is in use by another running game" \
  flock "$out/held" "$app" --headless --data-dir "$out/held" --profile

# A save that cannot be written (a full disk) fails the run and names the file. The limit holds
# for every file the game writes, so its messages go out through a pipe.
full() {
  name="$1"; text="$2"; shift 2
  { sh -c 'ulimit -f 0; exec "$@"' full "$@" 2>&1 >/dev/null; echo "exit $?"; } | cat >"$out/err"
  if ! grep -qx "exit 1" "$out/err"; then bad "$name: $(tail -1 "$out/err"), not exit 1"
  elif ! grep -qF -- "$text" "$out/err"; then bad "$name: no \"$text\" in the error"
  else ok; fi
}
full "full disk, profile" "game_app: could not write $out/full/local_playerplayer_base_data.dat" \
  "$app" --headless --data-dir "$out/full" --profile
full "full disk, level" "game_app: could not write $out/full2/" "$app" --headless --data-dir "$out/full2" --map "$map" --frames 5

# Options no file name or clock can hold are refused at start.
long=$(printf 'p%.0s' $(seq 1 300))
expect "a 300-character player id" 2 "bad value for --player" "$app" --headless --data-dir "$out/d" --player "$long" --profile
expect "a clock at the end of time" 2 "bad value for --now" "$app" --headless --data-dir "$out/d" --now 9223372036854775807 --profile

# A pipe as the touch script is refused like a pipe as the map.
mkfifo "$out/pipe"
expect "touches from a pipe" 1 "$out/pipe: cannot be read (not a regular file)" \
  "$app" --headless --data-dir "$out/d" --map "$map" --touches "$out/pipe" --frames 5

# A data folder of another user is refused.
mkdir -p "$out/foreign"
if chown 12345 "$out/foreign" 2>/dev/null; then
  expect "another user's data folder" 2 "belongs to another user" "$app" --headless --data-dir "$out/foreign" --profile
fi
# A new data folder is the player's alone.
"$app" --headless --data-dir "$out/fresh/data" --profile >/dev/null 2>&1
[ "$(stat -c %a "$out/fresh/data")" = 700 ] && ok || bad "a new data folder is not 0700"

# SIGTERM ends a long headless run at the next frame the way a quit does: the scene is printed.
"$app" --headless --data-dir "$out/term" --map "$map" --frames 100000000 --dump-scene >"$out/term.out" 2>"$out/err" &
pid=$!
n=0
while [ ! -f "$out/term/key_value_store.json" ] && [ $n -lt 600 ]; do sleep 0.1; n=$((n + 1)); done
kill -TERM $pid
n=0
while kill -0 $pid 2>/dev/null && [ $n -lt 600 ]; do sleep 0.1; n=$((n + 1)); done
if kill -0 $pid 2>/dev/null; then kill -KILL $pid; bad "SIGTERM did not end the run"
else
  wait $pid; rc=$?
  if [ $rc -ne 143 ]; then bad "SIGTERM: exit $rc, not 143"
  elif ! grep -q '"level"\|^null$' "$out/term.out"; then bad "SIGTERM: the run did not end the way a quit does"
  else ok; fi
fi

report "bad input runs"
