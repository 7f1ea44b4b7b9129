#!/usr/bin/env bash
# The transform commands: output, exit status and messages.
set -u
cli="$1"
fail=0
source "$(dirname "$0")/expect.bash"
expect format-file '{
  "a": 1
}' 0 "$cli" format <(printf '{"a":1}')
expect minify-stdin '{"a":[1,2]}' 0 bash -c "printf '{ \"a\" : [ 1 , 2 ] }' | '$cli' minify"
expect stringify '"{\"a\":\"b\"}"' 0 bash -c "printf '{\"a\":\"b\"}' | '$cli' stringify -"
expect unwrap-not-string '' 1 bash -c "printf '{\"a\":1}' | '$cli' unwrap"
expect invalid-utf8 '' 2 bash -c "printf '[\"\\xff\"]' | '$cli' format"
expect missing-file '' 2 "$cli" format /nonexistent/file.json
expect unknown-command '' 2 "$cli" frobnicate
expect check-ok 'OK' 0 bash -c "printf '[1]' | '$cli' check"
expect check-name 'Disallowed property name "constructor" Please check your JSON and try again. Or use the JSON Fixer to fix your JSON.' 1 bash -c "printf '{\"a\":{\"constructor\":1}}' | '$cli' check"
for command in format minify stringify unwrap check; do
  "$cli" "$command" --help | grep -q "Usage: vellumtide-cli $command" || { echo "FAIL $command --help"; fail=1; }
done
exit $fail
