#!/bin/sh
# A session script on the title card: a tap on the dialog's button by its name and the back key
# play on the game's clock, --dump-ui tells what is left on screen; a tap of a name that is not
# on screen ends the run with exit 1, naming the script's line and what is there.
set -u
app="$1"; out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "$1"; cat "$out/ui" "$out/err" 2>/dev/null; exit 1; }
dump() { tr -d ' \n' <"$out/ui"; }

printf '0.5 key back\n' >"$out/back.txt"
"$app" --headless --data-dir "$out/data" --ui-demo popup2 --touches "$out/back.txt" --frames 120 --dump-ui \
  >"$out/ui" 2>"$out/err" || fail "the back-key run failed"
dump | grep -q '"scene":"TitleScene","clock":2.0,"layers":\[\],"widgets":\[\]' || fail "the back key left the dialog open:"

"$app" --headless --data-dir "$out/data" --ui-demo popup2 --frames 60 --dump-ui >"$out/ui" 2>"$out/err" ||
  fail "the dialog run failed"
dump | grep -q '"layers":\["CommonPopupLayer"\]' || fail "the dialog is not on the layer stack:"
dump | grep -q '{"name":"button_get_copy","text":"取消","x":740.0,"y":778.4,"w":320.0,"h":120.0,"enabled":true}' ||
  fail "the dialog's second button is not listed:"

printf '# the cancel button, then a second tap that finds nothing\n1 tap button_get_copy\n2 tap button_get_copy\n' \
  >"$out/tap.txt"
"$app" --headless --data-dir "$out/data" --ui-demo popup2 --touches "$out/tap.txt" --frames 240 >"$out/ui" 2>"$out/err"
rc=$?
[ $rc -eq 1 ] || fail "a tap of a name not on screen gave exit $rc, not 1"
grep -qF "game_app: $out/tap.txt:3: no visible widget \"button_get_copy\" to tap; on screen: nothing" "$out/err" ||
  fail "the failure does not name the line:"
echo "session run: 3 passed, 0 failed"
