#!/bin/sh
# A hot update from start to end: a package made by make_update changes the start button's text,
# a game server started alone serves it, the start scene downloads and installs it, and the next
# start shows the new text and downloads nothing.
# Usage: update_session.sh GAME_APP GAME_SERVER MAKE_UPDATE SOURCE_ROOT [SCREENSHOT_DIR]
set -u
app="$1"; server="$2"; make_update="$3"; root="$4"; shots="${5:-}"
out=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$out"' EXIT
failed=0
fail() { echo "$1"; failed=1; }

"$make_update" keygen "$out/keys" >/dev/null || { echo "keygen failed"; exit 1; }
mkdir -p "$out/files/res/layouts"
sed 's/"开始游戏"/"进入游戏"/' "$root/res/layouts/home.json" >"$out/files/res/layouts/home.json"
grep -q '"进入游戏"' "$out/files/res/layouts/home.json" || { echo "the start button's text is not in home.json"; exit 1; }
"$make_update" pack --key "$out/keys/update.key" --version 1.2.0 --files "$out/files" --into "$out/updates" >/dev/null ||
  { echo "pack failed"; exit 1; }

"$server" --port 0 --db "sqlite:$out/game.db" --updates "$out/updates" >"$out/server.log" 2>&1 &
pid=$!
url=""
for _ in $(seq 1 100); do
  url=$(sed -n 's/^game_server: listening on \(http[^ ]*\) .*/\1/p' "$out/server.log")
  [ -n "$url" ] && break
  sleep 0.1
done
[ -n "$url" ] || { echo "the server did not start"; cat "$out/server.log"; exit 1; }

# name, frames; a screenshot when asked for, at the frame given as the third argument
run() {
  "$app" --headless --root "$root" --data-dir "$out/d" --server "$url" --update-key "$out/keys/update.pub" \
    --frames "$2" --dump-ui --verbose >"$out/$1.out" 2>"$out/$1.log" || { fail "$1: the run failed"; cat "$out/$1.log"; }
}
packages() { grep -c 'GET /package/gorbo/hotUpdate/carrow/1.2.0.zip 200' "$out/server.log"; }

run first 300
grep -q 'status band: 下载更新内容...' "$out/first.log" || fail "first: the band never read 下载更新内容..."
[ "$(packages)" = 1 ] || fail "first: the package was not downloaded once"
grep -q '"1.2.0"' "$out/d/current_version.dat" 2>/dev/null || fail "first: 1.2.0 is not the installed version"
# What was loaded before the check keeps the old text for this run.
grep -q '"text": "开始游戏"' "$out/first.out" || { fail "first: the start button changed during the run"; cat "$out/first.out"; }

run second 300
grep -q '"text": "进入游戏"' "$out/second.out" || { fail "second: the start button does not read 进入游戏"; cat "$out/second.out"; }
[ "$(packages)" = 1 ] || fail "second: the package was downloaded again"
if grep -q 'status band: 下载更新内容...' "$out/second.log"; then fail "second: the band read 下载更新内容..."; fi

if [ -n "$shots" ]; then
  "$app" --headless --root "$root" --data-dir "$out/d" --server "$url" --update-key "$out/keys/update.pub" \
    --frames 200 --screenshot "$shots/update_next_start.png" >/dev/null 2>&1 || fail "the screenshot failed"
fi
exit $failed
