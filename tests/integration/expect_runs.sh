# Sourced by the run scripts: counts runs that end as expected. Needs $out, a scratch folder.
passed=0; failed=0
ok() { passed=$((passed + 1)); }
bad() { echo "$1"; [ -f "$out/err" ] && tail -3 "$out/err"; failed=$((failed + 1)); }
# case: name, expected exit code, text the error must hold, command...
expect() {
  name="$1"; code="$2"; text="$3"; shift 3
  timeout 120 "$@" >"$out/stdout" 2>"$out/err"; rc=$?
  if [ $rc -ne "$code" ]; then bad "$name: exit $rc, not $code"
  elif ! grep -qF -- "$text" "$out/err"; then bad "$name: no \"$text\" in the error"
  elif grep -q "terminate called\|runtime error\|Sanitizer" "$out/err"; then bad "$name: aborted or tripped a sanitizer"
  else ok; fi
}
# The tally line; fails when any case did.
report() {
  echo "$1: $passed passed, $failed failed"
  [ "$failed" -eq 0 ]
}
