#!/bin/sh
# A prepared profile's roles come as the game unlocks them: each with its first skin, saved, so
# the next start reads them back; a role the tables lack is refused and changes nothing. The
# tourist's sign-in reports no failed request; a profile that could not be saved fails. The same
# options prepare the same profile, the day's tasks drawn included, so a session played from it
# replays. A new tourist's profile takes the name it registered with at the game server, whose
# rankings show that name. An id, field or number the profile cannot hold is refused, and so is a
# folder that a running game holds or another user owns.
set -u
app="$1"; make_profile="$2"; t=$(mktemp -d); d="$t/d"
trap 'rm -rf "$t"' EXIT
die() { echo "$1"; exit 1; }
"$make_profile" --data-dir "$d" --role role_201 --role role_501 >/dev/null 2>"$t/err" || die "make_profile failed: $(cat "$t/err")"
grep -q "request error" "$t/err" && die "a request failed while the profile was made: $(cat "$t/err")"
profile() { "$app" --headless --data-dir "$d" --profile 2>/dev/null | tr -d ' \n'; }
before=$(profile)
for pair in "role_101 skin_101" "role_201 skin_201" "role_501 skin_501"; do  # role, its first skin
  set -- $pair
  echo "$before" | grep -q "\"roles\":\[[^]]*\"$1\"" || die "$1 is not unlocked: $before"
  echo "$before" | grep -q "\"skins\":\[[^]]*\"$2\"" || die "$1 came without $2: $before"
done
echo "$before" | grep -q "\"roles\":\[[^]]*\"role_301\"" && die "role_301 was not asked for: $before"
"$make_profile" --data-dir "$d" --role role_999 --gold 5 >/dev/null 2>"$t/err" && die "role_999 was taken"
grep -q "no role role_999" "$t/err" || die "no message names role_999: $(cat "$t/err")"
[ "$(profile)" = "$before" ] || die "a refused role changed the profile"
# A profile that cannot be saved is a failure naming the file, not a profile printed as made.
mkdir -p "$t/blocked/key_value_store.json"
"$make_profile" --data-dir "$t/blocked" --gold 5 >/dev/null 2>"$t/err" && die "a profile that was not saved was reported as made"
grep -q "make_profile: could not write $t/blocked/key_value_store.json" "$t/err" || die "no message names the unsaved file: $(tail -3 "$t/err")"
# A count the game would read back as absent (past the most a save file holds) is refused.
for opt in item:item_101 task:task_02 achv:achv_06 counter:num_sign fails:1 weekly:conch_count; do
  "$make_profile" --data-dir "$d" "--${opt%%:*}" "${opt#*:}=1000000001" >/dev/null 2>"$t/err" && die "--${opt%%:*} ${opt#*:}=1000000001 was taken"
  grep -q "bad --${opt%%:*}" "$t/err" || die "no message names --${opt%%:*}: $(cat "$t/err")"
done
[ "$(profile)" = "$before" ] || die "a refused count changed the profile"
# What the profile has no place for, or the game would not read back, is refused: option, value,
# what the message names.
while read -r opt value text; do
  "$make_profile" --data-dir "$d" "$opt" "$value" >/dev/null 2>"$t/err" && die "$opt $value was taken"
  grep -qF -- "$text" "$t/err" || die "$opt $value: no \"$text\" in the message: $(cat "$t/err")"
done <<CASES
--item item_999=3 no item item_999
--card book_999 no card book_999
--base no_such_field=1 no base field no_such_field
--base player_gold=-5 no base field player_gold
--base is_buy_fish_gift=7 no base field is_buy_fish_gift
--passed 100000000000 bad option or value: --passed
--fails 100000000000=1 bad --fails
--seed 1e30 bad option or value: --seed
--now 999999999999999 bad option or value: --now
--gold 1.5 bad option or value: --gold
--passed 2.7 bad option or value: --passed
--stars 2.5 bad option or value: --stars
--item item_101=0.5 bad --item
--fails 3=1.5 bad --fails
CASES
[ "$(profile)" = "$before" ] || die "a refused option changed the profile"
# A folder a running game holds, or another user's, is left alone.
flock "$d" "$make_profile" --data-dir "$d" --gold 5 >/dev/null 2>"$t/err" && die "a profile was made in a folder a game holds"
grep -qF "the data folder $d/ is in use by another running game" "$t/err" || die "no message names the held folder: $(cat "$t/err")"
[ "$(profile)" = "$before" ] || die "a profile was written into a folder a game holds"
mkdir -p "$t/foreign"
if chown 12345 "$t/foreign" 2>/dev/null; then
  "$make_profile" --data-dir "$t/foreign" --gold 5 >/dev/null 2>"$t/err" && die "a profile was made in another user's folder"
  grep -q "belongs to another user" "$t/err" || die "no message names the foreign folder: $(cat "$t/err")"
  [ -z "$(ls "$t/foreign")" ] || die "another user's folder was written: $(ls "$t/foreign")"
fi
for f in t1 t2; do
  "$make_profile" --data-dir "$t/$f" --now 1800000000 --task task_02=2 >"$t/$f.json" 2>"$t/err" || die "make_profile failed: $(cat "$t/err")"
done
cmp -s "$t/t1.json" "$t/t2.json" || die "the same options prepared two profiles: $(diff "$t/t1.json" "$t/t2.json" | head -20)"
name=$(sed -n 's/^ *"nick_name": "\(.*\)",$/\1/p' "$t/t1.json")
python3 -c 'import sqlite3, sys; n = sqlite3.connect(sys.argv[1]).execute("select name from players").fetchall(); sys.exit(n != [(sys.argv[2],)])' \
  "$t/t1/game_server.db" "$name" || die "the profile's name '$name' is not the name the server ranks"
