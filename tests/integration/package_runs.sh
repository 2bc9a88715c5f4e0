#!/bin/sh
# The game started outside its package or from a package with a file missing: each run ends with
# an exit code and a message naming what is missing, never an abort or a blank screen.
set -u
app="$1"; root="$2"; out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
. "$(dirname "$0")/expect_runs.sh"
# A copy of the package without one file of src/ or res/; the rest links to the real package.
without() {
  pkg="$out/pkg$(echo "$1" | tr / _)"
  rm -rf "$pkg"
  for top in src res; do
    mkdir -p "$pkg/$top"
    for entry in "$root/$top"/*; do ln -s "$entry" "$pkg/$top/"; done
  done
  dir=$(dirname "$1")
  rm "$pkg/$dir"; cp -r "$root/$dir" "$pkg/$dir"; rm "$pkg/$1"
  echo "$pkg"
}

mkdir -p "$out/empty"
expect "a root without the package" 2 "no game package (src/ and res/) in $out/empty" \
  "$app" --headless --root "$out/empty" --data-dir "$out/d1" --profile
mkdir -p "$out/elsewhere"
cp "$app" "$out/elsewhere/"
cd "$out/elsewhere"
expect "a copied program started beside no package" 2 "no game package (src/ and res/) in $out/elsewhere" \
  ./game_app --headless --data-dir "$out/d2" --profile
cd "$out"
while read -r file text; do
  expect "a level without $file" 1 "$text" "$app" --headless --root "$(without "$file")" --data-dir "$out/d3" --level 1 --frames 60
done <<CASES
res/layouts/loading_0.json layouts/loading_0.json not found
src/config/init_player_data.json config/init_player_data.json
CASES

# Defaults that parse but make no sound profile stop every kind of start before a file is written.
defaults=src/config/init_player_data.json
while read -r form text; do
  pkg=$(without "$defaults")
  case "$form" in
    cut) head -c 200 "$root/$defaults" >"$pkg/$defaults" ;;
    *) printf '%s' "$text" >"$pkg/$defaults" ;;
  esac
  expect "a level with defaults $form" 1 "config/init_player_data.json" \
    "$app" --headless --root "$pkg" --data-dir "$out/d4$form" --level 1 --frames 60
  expect "a start with defaults $form" 1 "config/init_player_data.json" \
    "$app" --headless --root "$pkg" --data-dir "$out/d5$form" --frames 60
  [ -e "$out/d5$form/key_value_store.json" ] && bad "a start with defaults $form wrote its data folder"
done <<CASES
cut
empty {}
no-bag {"player_max_power": 15}
no-cap {"init_bag_info_vector": [{"item_id": "item_501", "item_num": 0}]}
CASES

report "package runs"
