# Sourced by the sessions of two devices on one game server, after they set $server (the game
# server's program) and $keep (a folder to keep, or empty): $out holds the devices' folders A and
# B and the server's database; fail MESSAGE STEP prints what the step left and stops;
# start_server NOW [DB] (re)starts the server of database DB (default server) on a free port from
# that time on and sets $url.
out=${keep:-$(mktemp -d)}
mkdir -p "$out"
rm -rf "$out/A" "$out/B" "$out"/server.db*
pid=
cleanup() { [ -n "$pid" ] && kill "$pid" 2>/dev/null; wait 2>/dev/null; [ -n "$keep" ] || rm -rf "$out"; }
trap cleanup EXIT
fail() { echo "$1"; [ -f "$out/$2.ui" ] && cat "$out/$2.ui"; [ -f "$out/$2.err" ] && tail -20 "$out/$2.err"; exit 1; }

start_server() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  # The last server's lines go first: until the new one has opened the file, they would name a
  # port nothing listens on any more.
  rm -f "$out/server.err"
  "$server" --db "sqlite:$out/${2:-server}.db" --port 0 --now "$1" 2>"$out/server.err" &
  pid=$!
  for _ in $(seq 100); do
    url=$(sed -n 's/.*listening on \([^ ]*\) .*/\1/p' "$out/server.err" 2>/dev/null)
    [ -n "$url" ] && return 0
    sleep 0.1
  done
  fail "the game server did not start" server
}
