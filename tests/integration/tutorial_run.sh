#!/bin/sh
# A new player's first session: the tutorial takes the start scene's hand-over into level 1,
# lifts the three red pieces above its mask and lets only them link, in order; the progress
# file tells the next start what is done. The back key during the step opens the pause dialog
# beneath the overlay, and a start after one that ended during the step (a kill) skips the
# checkpointed steps: the hub, and level 1 without its overlay.
set -u
app="$1"; out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "$1"; cat "$out/ui" 2>/dev/null; cat "$2/tutorial_progress.dat" 2>/dev/null; exit 1; }
dump() { tr -d ' \n' <"$out/ui"; }
# The screens over the dialogs, the record's last field.
overlays() { dump | grep -q "\"overlays\":\[$1\]}\$"; }
run() {  # data dir, script, frames
  "$app" --headless --data-dir "$1" --now 1800000000 --seed 5 --touches "$2" --frames "$3" --dump-ui >"$out/ui" 2>"$out/err" ||
    fail "the run of $2 failed: $(tail -3 "$out/err")" "$1"
}
progress() { tr -d ' \n' <"$1/tutorial_progress.dat"; }
guided_link() {  # from guide_1 over guide_2 to guide_3, lifted at $1 + 0.5
  printf '%s down 382 281\n%s move 441 281\n%s move 501 281\n%s move 560 281\n%s move 620 281\n%s up 620 281\n' \
    "$1" "$1.1" "$1.2" "$1.3" "$1.4" "$1.5"
}

printf '4 tap button_guest\n' >"$out/guest.txt"
run "$out/new" "$out/guest.txt" 1000
dump | grep -q '"scene":"GameScene"' || fail "a new player's start did not lead into level 1:" "$out/new"
overlays '"TutorialInterface"' || fail "the guided link shows no overlay:" "$out/new"
dump | grep -q '"name":"tutorial_dialog_ok"' || fail "the overlay's line has no button:" "$out/new"
[ "$(progress "$out/new")" = 'localtutorial_progress={first_start=true,level_1=true,}returntutorial_progress' ] ||
  fail "the checkpointed steps are not recorded from their start:" "$out/new"

# Killed during the step: the next start goes to the hub, where the welcome gift waits; taken
# once, it is granted once and comes no more.
printf '4 tap button_guest\n' >"$out/again.txt"
run "$out/new" "$out/again.txt" 420
dump | grep -q '"scene":"ExternalScene","clock":7.0,"layers":\[\]' && overlays '"FirstGiftLayer"' ||
  fail "the second start did not skip the recorded redirect for the hub and its gift:" "$out/new"
printf '4 tap button_guest\n8 tap button_get\n8.05 down 540 688\n8.1 up 540 688\n' >"$out/gift.txt"
run "$out/new" "$out/gift.txt" 600
overlays '' || fail "the gift stayed:" "$out/new"
"$app" --headless --data-dir "$out/new" --now 1800000000 --profile | tr -d ' \n' >"$out/profile" 2>/dev/null
grep -q '"gold":2000,"jewel":20,' "$out/profile" || fail "the gift was not granted once: $(head -c 200 "$out/profile")" "$out/new"
progress "$out/new" | grep -q 'first_gift=true' || fail "the taken gift is not recorded:" "$out/new"
run "$out/new" "$out/again.txt" 420
dump | grep -q '"scene":"ExternalScene","clock":7.0,"layers":\[\]' && overlays '' || fail "the gift came again:" "$out/new"
printf '4 tap button_guest\n8 tap button_1\n10 tap button_1\n12 tap button_start\n' >"$out/level1.txt"
run "$out/new" "$out/level1.txt" 1200
dump | grep -q '"scene":"GameScene","clock":[0-9.]*,"layers":\[\]' && overlays '' ||
  fail "level 1 ran its checkpointed step again:" "$out/new"

# A wrong first piece and a lift after two pieces link nothing; the guided link removes the three.
{ printf '4 tap button_guest\n19 down 501 281\n19.1 move 620 281\n19.2 up 620 281\n'
  printf '19.6 down 382 281\n19.7 move 441 281\n19.8 move 501 281\n19.9 up 501 281\n'; } >"$out/wrong.txt"
run "$out/wrong" "$out/wrong.txt" 1060
overlays '"TutorialInterface"' || fail "a wrong or short link ended the step:" "$out/wrong"
{ cat "$out/wrong.txt"; guided_link 21; } >"$out/link.txt"
run "$out/link" "$out/link.txt" 1060
dump | grep -q '"scene":"GameScene","clock":[0-9.]*,"layers":\[\]' && overlays '' ||
  fail "the guided link left the overlay:" "$out/link"
progress "$out/link" | grep -q 'level_1=true' || fail "the guided link is not recorded:" "$out/link"

# The back key during the step opens the pause dialog beneath the overlay; the link still goes.
{ printf '4 tap button_guest\n19 key back\n'; } >"$out/back.txt"
run "$out/back" "$out/back.txt" 1000
dump | grep -q '"layers":\["PauseLayer"\]' && overlays '"TutorialInterface"' ||
  fail "the back key did not open the pause dialog under the overlay:" "$out/back"
{ cat "$out/back.txt"; guided_link 21; } >"$out/backlink.txt"
run "$out/backlink" "$out/backlink.txt" 1060
dump | grep -q '"layers":\["PauseLayer"\]' && overlays '' || fail "the mask stayed after its step:" "$out/backlink"
echo "tutorial run: 9 passed, 0 failed"
