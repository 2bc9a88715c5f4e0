#!/bin/sh
# The tools given arguments they cannot use: each refuses at once with a message and an exit code,
# never running a count or a level it was not given.
set -u
level_player="$1"; soak_sessions="$2"; soak_rounds="$3"; kill_writers="$4"; kill_updates="$5"; bench_board="$6"; bench_server="$7"; bench_start="$8"; make_profile="$9"; fuzz_maps="${10}"
gen_level_data="${11}"; gen_config_tables="${12}"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
passed=0; failed=0
mkdir "$out/folder.png"  # a picture name that cannot be written: a folder holds it
# tool, expected exit code, text the error must hold, arguments (split at blanks).
while read -r tool code text args; do
  eval "program=\$$tool"
  # shellcheck disable=SC2086
  timeout 60 "$program" $args >"$out/stdout" 2>"$out/err"; rc=$?
  if [ $rc -ne "$code" ]; then echo "$tool $args: exit $rc, not $code"; tail -3 "$out/err"; failed=$((failed + 1))
  elif ! grep -qF -- "$(echo "$text" | tr _ ' ')" "$out/err"; then echo "$tool $args: no \"$text\" in the error"; tail -3 "$out/err"; failed=$((failed + 1))
  else passed=$((passed + 1)); fi
done <<CASES
level_player 2 no_option_or_level_--bogus --bogus 1
level_player 2 no_option_or_level_-- -- 1
level_player 2 no_option_or_level_1x 1x
level_player 2 bad_value_for_--seeds --seeds 99999999999 1
level_player 2 bad_value_for_--seeds --seeds abc 1
level_player 2 bad_value_for_--role-level --role-level 99 1
level_player 2 bad_value_for_--hold --hold -3 A/week_1
level_player 2 --hold_needs_a_count --session --hold x
level_player 2 bad_value_for_--board-picture --board-picture $out/board.txt run
level_player 2 bad_value_for_--board-picture --seeds 1 run --board-picture
level_player 1 could_not_save_the_board_picture_$out/folder.png --seeds 1 --board-picture $out/folder.png run
level_player 2 no_game_package_(src/_and_res/)_in_$out --root $out 1
soak_sessions 1 whole_number_of_at_least_10 99999999999999
soak_sessions 1 whole_number_of_at_least_10 12x
soak_rounds 1 whole_number_of_at_least_100 abc
soak_rounds 1 whole_number_of_at_least_100 3
kill_writers 2 usage: --rounds abc
kill_writers 2 usage: --rounds 1 lone
kill_writers 2 usage: --seed -1
kill_updates 2 usage: --rounds 0
kill_updates 2 usage: --bogus 1
bench_board 2 counts_of_1_or_more --plays 0
bench_board 2 counts_of_1_or_more --plays -1
bench_board 2 counts_of_1_or_more --rounds abc
bench_board 2 counts_of_1_or_more --rounds
bench_board 2 counts_of_1_or_more --pieces 30,,60
bench_board 2 counts_of_1_or_more --pieces 0
bench_board 2 counts_of_1_or_more --pieces 30x
bench_server 2 counts_of_1_or_more --help
bench_server 2 counts_of_1_or_more --clients abc
bench_server 2 counts_of_1_or_more --clients 0
bench_server 2 counts_of_1_or_more --seconds 1.5
bench_server 2 counts_of_1_or_more --seconds
bench_server 2 counts_of_1_or_more --backend mysql
bench_server 2 counts_of_1_or_more --pg
bench_start 2 runs_and_frames_1_or_more --runs abc
bench_start 2 runs_and_frames_1_or_more --runs 0
bench_start 2 runs_and_frames_1_or_more --frames 1e3
bench_start 2 runs_and_frames_1_or_more --level x
bench_start 2 runs_and_frames_1_or_more --seed -3
bench_start 2 runs_and_frames_1_or_more --app
bench_start 2 runs_and_frames_1_or_more --help
fuzz_maps 2 is_not_a_number_above_0 --app /bin/true --jobs 0
fuzz_maps 2 is_not_a_number_above_0 --app /bin/true --cases -3
fuzz_maps 2 is_not_a_number_above_0 --app /bin/true --timeout 0
fuzz_maps 2 is_not_a_number_above_0 --app /bin/true --frames x
fuzz_maps 2 --mode_maps_needs_--maps_FOLDER --app /bin/true
gen_level_data 2 unrecognized_arguments:_--bogus --bogus
gen_config_tables 2 unrecognized_arguments:_--bogus --bogus
CASES
# Asked for --help, the tools a newcomer reads about print their usage and exit 0.
for tool in level_player make_profile; do
  eval "program=\$$tool"
  if timeout 60 "$program" --help >"$out/stdout" 2>"$out/err" && grep -q "^usage: $tool" "$out/stdout"; then
    passed=$((passed + 1))
  else echo "$tool --help: no usage with exit 0"; tail -3 "$out/err"; failed=$((failed + 1)); fi
done
echo "tool arguments: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
