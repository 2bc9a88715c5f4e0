#!/bin/sh
# Sound files that are not sound and machines without a sound device: a played-out level ends as
# it does with sound, with the same board and result, and a missing device says so on one line.
set -u
app="$1"; root="$2"; touches="$3"; out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
passed=0; failed=0

# One file of each kind, written where an update would put every track and effect.
python3 - "$out/kinds" <<'PY'
import os, struct, sys
d = sys.argv[1]
os.makedirs(d)
def wav(data, claimed):
    return (b"RIFF" + struct.pack("<I", 36 + claimed) + b"WAVEfmt " + struct.pack("<IHHIIHH", 16, 1, 1, 22050, 44100, 2, 16)
            + b"data" + struct.pack("<I", claimed) + data)
kinds = {
    "empty": b"",
    "text": b"not a sound at all\n" * 10,
    "bytes": bytes((i * 37 + 11) % 256 for i in range(4096)),
    "cut_header": wav(b"", 0)[:30],
    "short_data": wav(b"\x10\x00" * 1000, 10_000_000),
    "bare_frames": b"\xff\xfb\x90\x00" * 100,
    "cut_page": b"OggS\x00\x02" + b"\x00" * 30,
}
for name, data in kinds.items():
    open(os.path.join(d, name), "wb").write(data)
PY
files=$(sed -n 's/.*"\(\(music\|audio\)\/[^"]*\)".*/\1/p' "$root/res/script/audio_res_key.json")
[ -n "$files" ] || { echo "no sound files in the audio key table"; exit 1; }

# case: name, audio driver, file kind ("-": none), "audio:" lines expected on the console
play() {
  name="$1"; driver="$2"; kind="$3"; lines="$4"; dir="$out/$name"
  mkdir -p "$dir"
  if [ "$kind" != "-" ]; then
    for f in $files; do mkdir -p "$(dirname "$dir/res/$f")"; cp "$out/kinds/$kind" "$dir/res/$f"; done
  fi
  SDL_AUDIODRIVER="$driver" timeout 120 "$app" --headless --data-dir "$dir" --level 2 --seed 7 --touches "$touches" \
    --frames 4800 --dump-scene --dump-board >"$dir.scene" 2>"$dir.err"; rc=$?
  if [ $rc -ne 0 ]; then echo "$name: exit $rc"; tail -3 "$dir.err"; failed=$((failed + 1)); return; fi
  if grep -q "terminate called\|runtime error\|Sanitizer" "$dir.err"; then
    echo "$name: aborted or tripped a sanitizer"; tail -5 "$dir.err"; failed=$((failed + 1)); return
  fi
  if [ "$(grep -c 'audio:' "$dir.err")" -ne "$lines" ]; then
    echo "$name: not $lines audio line(s):"; cat "$dir.err"; failed=$((failed + 1)); return
  fi
  if [ -f "$out/reference.scene" ] && ! cmp -s "$out/reference.scene" "$dir.scene"; then
    echo "$name: the level ended otherwise than with sound"; failed=$((failed + 1)); return
  fi
  passed=$((passed + 1))
}

play reference dummy - 0
grep -q '"verdict": "lose"' "$out/reference.scene" || { echo "the reference run did not reach the lose screen"; exit 1; }
while read -r name driver kind lines; do
  play "$name" "$driver" "$kind" "$lines"
done <<'CASES'
empty_files dummy empty 0
text_files dummy text 0
byte_files dummy bytes 0
cut_wav_header dummy cut_header 0
wav_shorter_than_its_header dummy short_data 0
mp3_frames_without_data dummy bare_frames 0
cut_ogg_page dummy cut_page 0
no_device none - 1
unknown_driver no_such_driver - 1
no_device_and_bad_files none bytes 1
CASES
echo "sound runs: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
