#!/usr/bin/env bash
# The rules command prints what the host hands its page; the interface's unit tests read the
# same answer from ui/test/programRules.json, which must stay equal to it.
set -u
cli="$1"
fail=0
source "$(dirname "$0")/expect.bash"
fixture="$(dirname "$0")/../../ui/test/programRules.json"
expect rules-as-the-interface-tests-read-them "$(cat "$fixture")" 0 "$cli" rules
expect_error_line rules-takes-no-file "vellumtide-cli: rules takes no operands, not 1 operand; see 'vellumtide-cli rules --help'" 2 "$cli" rules a.json
exit $fail
