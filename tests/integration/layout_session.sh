#!/bin/sh
# Screens around the level as a player reaches them, each read by tools/check_layout.py: no text
# cut at the screen's edge or too wide for its button, no widget past the edge, none covered by
# another, nothing over the board during play. The checker is first shown a made-up record of
# each kind of fault, so that a clean screen means a screen checked.
# layout_session.sh GAME_APP MAKE_PROFILE ROOT WIN_TOUCHES [KEEP]  (KEEP: a folder for the shots)
set -u
app="$1"; make_profile="$2"; root="$3"; win="$4"; keep="${5:-}"; out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
check="$root/tools/check_layout.py"
failed=0
now=1800000000

# kind, then a --dump-ui record the checker must flag with it
while read -r kind record; do
  printf '%s\n' "$record" >"$out/made.ui"
  python3 "$check" "$out/made.ui" >"$out/made.out"
  if [ $? -ne 1 ] || ! grep -q "^$kind " "$out/made.out"; then
    echo "the checker missed $kind:"; cat "$out/made.out"; failed=1
  fi
done <<'EOF'
text-cut {"scene":"S","layers":[],"widgets":[],"widget_places":[],"texts":[{"text":"糖","x":1070,"y":500,"w":40,"h":40,"holder":"","holder_box":null,"clip":null,"layer":-1}],"overlays":[]}
text-wide {"scene":"S","layers":[],"widgets":[],"widget_places":[],"texts":[{"text":"糖糖糖","x":500,"y":500,"w":120,"h":40,"holder":"button_ok","holder_box":{"x":500,"y":500,"w":100,"h":80},"clip":null,"layer":-1}],"overlays":[]}
widget-off {"scene":"S","layers":[],"widgets":[{"name":"button_ok","text":"","x":20,"y":500,"w":100,"h":80,"enabled":true}],"widget_places":[{"layer":-1,"clip":null}],"texts":[],"overlays":[]}
covered {"scene":"S","layers":[],"widgets":[{"name":"button_a","text":"","x":520,"y":500,"w":100,"h":80,"enabled":true},{"name":"button_b","text":"","x":500,"y":500,"w":100,"h":80,"enabled":true}],"widget_places":[{"layer":-1,"clip":null},{"layer":-1,"clip":null}],"texts":[],"overlays":[]}
board-covered {"scene":"GameScene","layers":[],"widgets":[{"name":"button_a","text":"","x":500,"y":500,"w":100,"h":80,"enabled":true}],"widget_places":[{"layer":-1,"clip":null}],"texts":[],"overlays":[],"board":[{"class":"NormalSugar","sx":510,"sy":490}]}
EOF

# name, the screen it reaches (the newest dialog's class, else the scene's), frames, script lines,
# then any further options; every run from a fresh profile. $allow: the checker's --allow options.
allow=
screen() {
  name=$1; want=$2; frames=$3; lines=$4; shift 4
  d="$out/$name"
  "$make_profile" --data-dir "$d" --now $now $profile >/dev/null 2>&1 || { echo "$name: make_profile failed"; failed=1; return; }
  printf "$lines" >"$out/$name.txt"
  "$app" --headless --data-dir "$d" --now $now --seed 3 --touches "$out/$name.txt" --frames "$frames" --dump-ui \
    ${keep:+--screenshot "$keep/$name.png"} "$@" >"$out/$name.ui" 2>"$out/$name.err" ||
    { echo "$name: the run failed"; tail -5 "$out/$name.err"; failed=1; return; }
  shown=$(python3 -c "import json,sys; t=open(sys.argv[1]).read(); r=json.JSONDecoder().raw_decode(t[t.rindex('{\n \"scene\"'):])[0]; print((r['layers'] or [r['scene']])[-1])" "$out/$name.ui")
  [ "$shown" = "$want" ] || { echo "$name: $shown on screen, not $want"; failed=1; return; }
  python3 "$check" "$out/$name.ui" $allow >"$out/$name.flags" || { echo "$name:"; cat "$out/$name.flags"; failed=1; }
}
[ -n "$keep" ] && mkdir -p "$keep"

# Past level 7 the sign-in board shows over the first hub of the day: the back key puts it away.
profile="--passed 30 --gold 5000 --jewels 500 --tutorial-done"
hub='4 tap button_guest\n8 key back\n'
screen start HomeScene 200 ''
screen hub ExternalScene 600 "$hub"
# The weekly hub's rankings sheet stands mostly below the screen until a drag pulls it up.
allow="--allow image_rank"
for pair in button_shop:ShopLayer button_role:RoleInfoLayer button_mail:MailLayer button_friend:FriendLayer \
            button_mission:MissionLayer button_luckyroller:WheelLayerEx button_weekgame:WeeklyChallengeLayer \
            button_star_box:StarRewardLayer button_springsale:SpringsaleLayer; do
  screen "${pair%%:*}" "${pair#*:}" 900 "${hub}10 tap ${pair%%:*}\n"
done
allow=
screen more ExternalScene 900 "${hub}10 tap button_open\n"
screen bag BagLayer 900 "${hub}10 tap button_open\n11 tap button#3\n"
screen book BookLayer 900 "${hub}10 tap button_open\n11 tap button#2\n"
screen setting SettingLayer 900 "${hub}10 tap button_open\n11 tap button_setting_0\n"
screen section ExternalScene 900 "${hub}10 tap button_1\n"

# Level 1 from the hub: its information screen, its HUD with the board, the pause and leave dialogs
# (the board untouched and touched), and the win screen.
profile="--tutorial-done"
entry=$(head -4 "$win" | sed 's/$/\\n/' | tr -d '\n')
first_link=$(sed -n 5,10p "$win" | sed 's/$/\\n/' | tr -d '\n')
screen info LevelInfoLayer 700 "$(head -3 "$win" | sed 's/$/\\n/' | tr -d '\n')"
screen level GameScene 1080 "$entry" --dump-board
screen pause PauseLayer 960 "${entry}15 key back\n"
screen leave GameLeaveLayer 1200 "${entry}17 key back\n18 tap button_exit\n"
# The first link wins level 1, and the win closes the dialog: it is read while that link still ends.
screen leave_touched GameLeaveLayer 1100 "${entry}${first_link}18.6 key back\n19.2 tap button_exit\n"
screen win WinLayer 2400 "$(sed 's/$/\\n/' "$win" | tr -d '\n')"
exit $failed
