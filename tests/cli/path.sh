#!/usr/bin/env bash
# The path and quick-filters commands: output, exit status and messages.
set -u
cli="$1"
fail=0
source "$(dirname "$0")/expect.bash"
people='[{"name":"Ada","age":36},{"name":"Bob","age":"25"}]'
expect path-list '[
  "Ada"
]' 0 bash -c "printf '%s' '$people' | '$cli' path '\$[?(@.age > 30)].name'"
expect path-file '[
  36,
  "25"
]' 0 "$cli" path '$..age' <(printf '%s' "$people")
expect path-stdin-dash '[]' 0 bash -c "printf '%s' '$people' | '$cli' path '\$.nothing' -"
for doc in null false 0 '""'; do
  expect "path-no-output-$doc" '' 0 bash -c "printf '%s' '$doc' | '$cli' path '\$'"
done
expect_error path-eval-error "vellumtide-cli: jsonPath: Cannot read properties of undefined (reading 'x'): @.nope.x" 1 \
  bash -c "printf '%s' '$people' | '$cli' path '\$[?(@.nope.x)]'"
expect_error path-syntax-error 'vellumtide-cli: Unclosed ( at character 9' 1 \
  bash -c "printf '%s' '$people' | '$cli' path '\$[?((@.age)]'"
expect path-invalid-json '' 1 bash -c "printf '[1,' | '$cli' path '\$'"
expect path-no-query '' 2 "$cli" path
expect quick-jsonpath-count '6' 0 bash -c "'$cli' quick-filters --jsonpath | grep -c '\"label\"'"
expect quick-jq-fixed '"Identity"
"Keys"
"Length"
"First"
"Flatten"
"To entries"' 0 bash -c "printf 'not json' | '$cli' quick-filters --jq | sed -n 's/.*\"label\": //p' | tr -d ','"
expect quick-jq-object '{
  "label": "Identity",
  "value": ".",
  "tip": "Return entire input unchanged"
}' 0 bash -c "printf '%s' '{\"a\":1}' | '$cli' quick-filters --jq | sed -n '2,6p' | sed 's/^  //; s/},/}/'"
expect quick-needs-mode '' 2 "$cli" quick-filters
for command in path quick-filters; do
  "$cli" "$command" --help | grep -q "Usage: vellumtide-cli $command" || { echo "FAIL $command --help"; fail=1; }
done
exit $fail
