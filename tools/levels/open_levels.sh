#!/bin/sh
# Opens every shipped level map headless for 400 frames and prints, per level, the number of
# objects on the board and of them the pieces (classes ending in "Sugar" but the walls).
#
#     tools/levels/open_levels.sh GAME_APP [ROOT]
set -eu
app=$1
root=${2:-$(cd "$(dirname "$0")/../.." && pwd)}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
failed=0
for f in $(ls "$root"/src/GameEx/Resources/Levels/level_*.json | sed 's/.*level_\(-\{0,1\}[0-9]*\)\.json/\1/' | sort -n); do
    if out=$(SDL_AUDIODRIVER=dummy "$app" --root "$root" --data-dir "$data" --headless --level "$f" --seed 1 \
             --frames 400 --dump-board 2>"$data/err"); then
        echo "$out" | python3 -c '
import json, sys
board = json.load(sys.stdin)
walls = ("BarrierSugar", "FrameSugar")
pieces = [b for b in board if b["class"].endswith("Sugar") and b["class"] not in walls]
print("level %s: %d objects, %d pieces" % (sys.argv[1], len(board), len(pieces)))' "$f"
    else
        echo "level $f: FAILED: $(tail -1 "$data/err")"
        failed=1
    fi
done
exit $failed
