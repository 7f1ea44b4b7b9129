#!/usr/bin/env bash
# The fix command: output, exit status and change notes.
set -u
cli="$1"
fail=0
source "$(dirname "$0")/expect.bash"
expect fixed '{
  "a": 1
}' 0 bash -c "printf '{a: 1,}' | '$cli' fix"
expect fixed-file '[
  1,
  2
]' 0 "$cli" fix <(printf '/* c */ [1, 2]')
expect already-valid '{"a":1}' 0 bash -c "printf '{\"a\":1}' | '$cli' fix -"
expect partial '}' 1 bash -c "printf '}\n' | '$cli' fix"
expect not-fixable '' 2 bash -c "printf '}' | '$cli' fix"
expect blank '' 2 bash -c "printf '  ' | '$cli' fix"
expect changes-on-stderr 'Removed trailing commas
JSON successfully fixed and formatted!' 0 bash -c "printf '[1,]' | '$cli' fix --changes 2>&1 >/dev/null"
expect no-changes-without-flag '' 0 bash -c "printf '[1,]' | '$cli' fix 2>&1 >/dev/null"
expect partial-message 'vellumtide-cli: Partial fix applied. Some errors may remain.' 1 bash -c "printf '}\n' | '$cli' fix 2>&1 >/dev/null"
expect unknown-option '' 2 "$cli" fix --frobnicate
"$cli" fix --help | grep -q "Usage: vellumtide-cli fix" || { echo "FAIL fix --help"; fail=1; }
exit $fail
