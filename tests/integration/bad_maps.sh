#!/bin/sh
# Every map of the folder is broken: each run ends by itself with exit 1, no sanitizer report,
# and a message that names the map's path.
set -u
app="$1"; maps="$2"; out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
passed=0; failed=0
for map in "$maps"/*.json; do
  name=$(basename "$map")
  timeout 15 "$app" --headless --data-dir "$out/data" --map "$map" --frames 60 >/dev/null 2>"$out/err"
  rc=$?
  if [ $rc -eq 124 ]; then why="did not end within 15 s"
  elif grep -qE "runtime error:|Sanitizer" "$out/err"; then why="sanitizer report"
  elif [ $rc -ne 1 ]; then why="exit $rc, not 1"
  elif ! grep "^game_app: " "$out/err" | grep -qF "$map"; then why="the message does not name $map"
  else passed=$((passed + 1)); continue
  fi
  failed=$((failed + 1))
  echo "$name: $why"; tail -5 "$out/err"
done
echo "bad maps: $passed passed, $failed failed"
[ $failed -eq 0 ] && [ $passed -gt 0 ]
