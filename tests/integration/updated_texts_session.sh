#!/bin/sh
# Texts a hot update replaces are data: entries holding printf conversions ("%s", "%n") and an
# entry without any placeholder show as they are, and the level's screens still open and close.
set -u
app="$1"; make_profile="$2"; win="$3"; lose="$4"; out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
failed=0
"$make_profile" --data-dir "$out/d" --tutorial-done >/dev/null 2>&1 || { echo "make_profile failed"; exit 1; }
# The first start clears old update files, so the updated table goes in after it.
"$app" --headless --data-dir "$out/d" --frames 1 >/dev/null 2>&1 || { echo "the first start failed"; exit 1; }
mkdir -p "$out/d/res/script"
python3 - "$(dirname "$0")/../../res/script/text_string.json" "$out/d/res/script/text_string.json" <<'PY' ||
import json, sys
texts = json.load(open(sys.argv[1]))
texts.update({"LevelInfoLayer_1": "%s%s%s%s%n", "WinLayer_1": "%n%n %d%%", "LoseLayer_1": "no number"})
json.dump(texts, open(sys.argv[2], "w"), ensure_ascii=False)
PY
  { echo "the updated text table was not written"; exit 1; }
# name | script | its lines played | frames | run options | the screen on top | the text it shows
# for the level's number: the level fills its %d or %s once, %% reads %, and the rest stays as written.
while IFS='|' read -r name script lines frames options layer text; do
  head -n "$lines" "$script" >"$out/$name.txt"
  # shellcheck disable=SC2086
  "$app" --headless --verbose --data-dir "$out/d" --now 1790000000 --touches "$out/$name.txt" --frames "$frames" $options \
    --dump-ui >"$out/$name.out" 2>"$out/$name.log" || { echo "$name: the run with the updated texts failed"; tail -20 "$out/$name.log"; failed=1; }
  python3 -c "import json,sys; d=json.load(open(sys.argv[1])); sys.exit(0 if d['layers'] == [sys.argv[2]] and
    sys.argv[3] in [t['text'] for t in d['texts']] else 1)" "$out/$name.out" "$layer" "$text" 2>/dev/null ||
    { echo "$name: no $layer showing \"$text\" with the updated texts"; head -40 "$out/$name.out"; failed=1; }
done <<CASES
info|$win|3|700|--seed 5|LevelInfoLayer|1%s%s%s%n
win|$win|1000|2400|--seed 5|WinLayer|%n%n 1%
lose|$lose|1000|4800|--seed 7 --level 2|LoseLayer|no number
CASES
exit $failed
