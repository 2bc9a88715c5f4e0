#!/bin/sh
# The album and the skins from prepared profiles (twelve levels passed, the tutorial done), by
# touch scripts from the hub: the album's first page with owned and missing cards, an owned card
# opening its card view and a missing one naming the level that yields it; then the last card of
# a skin won with three stars on level 2 is revealed, the skin it completes is announced and put
# on; the card counts once toward the album achievement.
# A fourth argument keeps the folders (with a screenshot of each step) there.
set -u
app="$1"; make_profile="$2"; win="$3"; keep="${4:-}"
. "$(dirname "$0")/profile_session.sh"
prepare() {
  name=$1; shift
  "$make_profile" --data-dir "$out/$name" --tutorial-done --passed 12 --now $now "$@" >/dev/null 2>"$out/$name.mp" ||
    fail "$name: make_profile $*" "$name.mp"
}
# run FOLDER STEP FRAMES: plays $out/STEP.play.
run() {
  "$app" --headless --data-dir "$out/$1" --now $now --seed 5 --touches "$out/$2.play" --frames "$3" \
    --dump-ui --screenshot "$out/$2.png" >"$out/$2.ui" 2>"$out/$2.err" || fail "$2: the run failed" "$2"
}
# Which of the widgets named NAME (counted in --dump-ui order) reads TEXT.
nth() { python3 -c "
import json,sys
d=json.loads(open(sys.argv[1]).read().split('\nsaved ')[0])
ws=[w for w in d['widgets'] if w['name']==sys.argv[2]]
print(next(i + 1 for i, w in enumerate(ws) if w.get('text') == sys.argv[3]))" "$out/$1.ui" "$2" "$3"; }

# The album: cards of levels 2, 8 and 10 owned, those of 6 and 21 missing on the first page.
prepare album --card book_001 --card book_006 --card book_003
printf '4 tap button_guest\n6 key back\n8 tap button_open\n9 tap button#2\n' >"$out/album.play"
run album album 700
ui album | grep -q '"layers":\["BookLayer"\]' || fail "the album is not open" album
owned=$(nth album card_1 NO.2) || fail "the card of level 2 is not on the page" album
missing=$(nth album card_2 NO.6) || fail "the card of level 6 is not on the page" album
printf '4 tap button_guest\n6 key back\n8 tap button_open\n9 tap button#2\n11 tap card_1#%s\n' "$owned" >"$out/album_owned.play"
run album album_owned 780
ui album_owned | grep -q '"layers":\["BookLayer","CardLayer"\]' || fail "the owned card shows no card view" album_owned
printf '4 tap button_guest\n6 key back\n8 tap button_open\n9 tap button#2\n11 tap card_2#%s\n' "$missing" >"$out/album_missing.play"
run album album_missing 780
ui album_missing | grep -q '"layers":\["BookLayer","CommonPopupLayer"\]' || fail "the missing card names no level" album_missing
ui album_missing | grep -q '关卡6' || fail "the missing card's bubble does not name level 6" album_missing

# A skin by its cards: with the cards of levels 6 and 8 owned, three stars on level 2 bring the
# last card of Tamo's second skin; a tap puts the card view away, the announcement shows and its
# button puts the skin on.
prepare skin --card book_002 --card book_006
{ cat "$win"; printf '75 down 540 200\n75.1 up 540 200\n82 tap button_use\n'; } >"$out/skin.play"
run skin skin 3900
holds "level 2 was not won with three stars" skin skin "d['levels'][1]['is_pass'] and d['levels'][1]['star_count'] == 3"
holds "the skin was not unlocked by its third card" skin skin "'book_001' in d['cards'] and 'skin_102' in d['skins']"
holds "the announcement's button did not put the skin on" skin skin "d['role'] == 'role_101' and d['skin'] == 'skin_102'"
# The card counts once toward the album achievement; a level already at three stars adds none
# toward the three-star one.
achv='{a["achv_id"]: a["finish_count"] for a in d["achievements"]}'
holds "the card won did not count once toward the album" skin skin "($achv)['achv_08'] == 1 and ($achv)['achv_07'] == 0"
echo "collection session: 7 steps passed"
