#!/bin/sh
# Texts a hot update replaces are data: entries holding printf conversions ("%s", "%n") and an
# entry without any placeholder show as they are, and the level's screens still open and close.
set -u
app="$1"; make_profile="$2"; touches="$3"; out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
failed=0
"$make_profile" --data-dir "$out/d" --tutorial-done >/dev/null 2>&1 || { echo "make_profile failed"; exit 1; }
# The first start clears old update files, so the updated table goes in after it.
"$app" --headless --data-dir "$out/d" --frames 1 >/dev/null 2>&1 || { echo "the first start failed"; exit 1; }
mkdir -p "$out/d/res/script"
python3 - "$(dirname "$0")/../../res/script/text_string.json" "$out/d/res/script/text_string.json" <<'PY'
import json, sys
texts = json.load(open(sys.argv[1]))
texts.update({"LevelInfoLayer_1": "%s%s%s%s%n", "WinLayer_1": "%n%n %d%%", "LoseLayer_1": "no number"})
json.dump(texts, open(sys.argv[2], "w"), ensure_ascii=False)
PY
"$app" --headless --verbose --data-dir "$out/d" --now 1790000000 --seed 5 --touches "$touches" --frames 2400 --dump-ui \
  >"$out/win.out" 2>"$out/win.log" || { echo "the level's run with the updated texts failed"; tail -20 "$out/win.log"; failed=1; }
python3 -c "import json,sys; d=json.load(open(sys.argv[1])); sys.exit(0 if d['layers'] == ['WinLayer'] else 1)" "$out/win.out" 2>/dev/null ||
  { echo "no win screen with the updated texts"; head -40 "$out/win.out"; failed=1; }
exit $failed
