#!/usr/bin/env bash
# The command line's conventions: help and manual page from one description, --version, the
# one argument parser's rules, and - for standard input.
set -u
cli="$1"
fail=0
source "$(dirname "$0")/expect.bash"

version=$(grep -m1 -o 'project(vellumtide VERSION [0-9.]*' "$(dirname "$0")/../../CMakeLists.txt" | cut -d' ' -f3)
expect version "vellumtide-cli $version" 0 "$cli" --version
expect no-command-is-usage-error '' 2 bash -c "'$cli' >/dev/null; exit \$?"

manual=$("$cli" --manual-page)
commands=$("$cli" --help | sed -n '/^Commands:/,/^$/p' | sed -n 's/^  \([a-z-]*\( [a-z]*\)\?\)  .*/\1/p')
[[ -n $commands ]] || { echo "FAIL no commands in --help"; fail=1; }
while read -r command; do
  # shellcheck disable=SC2086 # a command name may be two words
  "$cli" $command --help | grep -q "^Usage: vellumtide-cli $command" || { echo "FAIL $command --help"; fail=1; }
  grep -q "^\.SS \"${command//-/\\\\-}" <<<"$manual" || { echo "FAIL manual page lacks $command"; fail=1; }
done <<<"$commands"

# One parser for every command: value forms, flags, unknown options, operand counts, "--".
doc='{"user_name":1}'
while IFS='|' read -r name want status args; do
  # shellcheck disable=SC2086 # args is a list
  expect "$name" "$want" "$status" bash -c "printf '%s' '$doc' | '$cli' $args"
done <<'CASES'
option-with-space|export interface X {  user_name: number;}|0|types --name X - | tr -d '\n'
option-with-equals|export interface X {  user_name: number;}|0|types --name=X | tr -d '\n'
option-after-operand|export interface X {  user_name: number;}|0|types - --name X | tr -d '\n'
last-value-wins|package main|0|types --lang python --lang go | head -1
unknown-option||2|types --bogus
missing-value||2|types --lang
flag-with-value||2|fix --changes=yes
too-many-operands||2|format - -
too-few-operands||2|diff -
both-inputs-stdin||2|diff - -
double-dash-operand|{  "user_name": 1}|0|format -- - | tr -d '\n'
convert-stdin-needs-format||2|convert -
CASES

# - reads standard input for every command that takes a document.
while IFS='|' read -r name want args; do
  # shellcheck disable=SC2086
  expect "stdin-$name" "$want" 0 bash -c "printf '%s' '$doc' | '$cli' $args"
done <<'CASES'
format|{  "user_name": 1}|format - | tr -d '\n'
minify|{"user_name":1}|minify -
check|OK|check -
schema-generate|object|schema generate - | sed -n 's/.*"type": "\(object\)".*/\1/p' | head -1
path|[  1]|path '$.user_name' - | tr -d '\n'
convert-yaml|{  "user_name": 1}|convert --from yaml - | tr -d '\n'
export|user_name: 1|export --to yaml -
diff-left|[]|diff - <(printf '%s' '{"user_name":1}') | tr -d '\n'
CASES
exit $fail
