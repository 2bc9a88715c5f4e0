# Sourced by the session scripts that play prepared profiles: the output folder ($keep when
# given, else a temporary one) and the checks. Needs $app and $keep; sets $out and $now.
out=${keep:-$(mktemp -d)}
mkdir -p "$out"
[ -n "$keep" ] || trap 'rm -rf "$out"' EXIT
export SDL_AUDIODRIVER=dummy
now=1800000000
# fail MESSAGE STEP: says what failed with the step's screen and log, and ends the script.
fail() { echo "$1"; [ -f "$out/$2.ui" ] && head -c 3000 "$out/$2.ui"; [ -f "$out/$2.err" ] && tail -20 "$out/$2.err"; exit 1; }
ui() { tr -d ' \n' <"$out/$1.ui"; }
# holds MESSAGE STEP FOLDER EXPRESSION: a Python expression over the folder's profile, as d.
holds() {
  "$app" --headless --data-dir "$out/$3" --offline --now $now --profile 2>/dev/null >"$out/$2.profile"
  python3 -c "import json,sys; d=json.load(open(sys.argv[1])); sys.exit(0 if ($4) else 1)" "$out/$2.profile" ||
    fail "$1" "$2"
}
