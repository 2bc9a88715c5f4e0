#!/bin/sh
# Which game server a run talks to: its own, started inside it, by default; none with --offline
# or on a level run; the one --server names otherwise.
set -u
app="$1"; out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
failed=0

# case name, expected: started or not
check() {
  name="$1"; want="$2"; shift 2
  "$app" --headless --frames 5 --verbose --data-dir "$out/$name" "$@" >"$out/$name.log" 2>&1 || { echo "$name: the run failed"; cat "$out/$name.log"; failed=1; return; }
  if grep -q "game server: started inside the game at http://127.0.0.1:[0-9]*/interface.php" "$out/$name.log"; then got=started; else got=none; fi
  [ "$got" = "$want" ] || { echo "$name: server $got, expected $want"; failed=1; }
  if [ "$want" = started ] && [ ! -f "$out/$name/game_server.db" ]; then echo "$name: no database in the data folder"; failed=1; fi
}

check default started
check offline none --offline
check named none --server http://127.0.0.1:9/interface.php
check level none --level 1
exit $failed
