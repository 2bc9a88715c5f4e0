#!/bin/sh
# Random taps, strokes and back keys through whole sessions of a player who has passed twelve
# levels and the tutorial: every session ends by itself with exit 0 and no sanitizer report.
set -eu
app="$1"; make_profile="$2"; root="$3"; out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$make_profile" --data-dir "$out/profile" --tutorial-done --passed 12 --now 1800000000 >/dev/null
python3 "$root/tools/fuzz_maps.py" --app "$app" --mode sessions --profile "$out/profile" --cases 40 --seed 1 \
  --jobs 4 --frames 8000 --timeout 120
