#!/usr/bin/env bash
# The diff and schema commands: output, exit status and messages.
set -u
cli="$1"
fail=0
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
source "$(dirname "$0")/expect.bash"
compact() { node -e 'let s="";process.stdin.on("data",d=>s+=d).on("end",()=>console.log(JSON.stringify(JSON.parse(s))))'; }
expect_json() {  # name, expected stdout (compacted when JSON), expected status, command...
  local name="$1" want="$2" want_status="$3"
  shift 3
  local got status
  got=$("$@" 2>"$tmp/stderr")
  status=$?
  if [[ "$got" == [\[\{]* && "$want" != *$'\n'* ]]; then got=$(printf '%s' "$got" | compact); fi
  if [[ "$got" != "$want" || $status != "$want_status" ]]; then
    echo "FAIL $name: status $status, got: $got"
    cat "$tmp/stderr"
    fail=1
  fi
}

printf '{"a":{"b":[1,2]},"c":null}' > "$tmp/left.json"
printf '{"a":{"b":[1,3,4]},"c":true,"d":0}' > "$tmp/right.json"
expect_json diff-example '[{"path":"a.b[1]","type":"modified","value":{"left":2,"right":3}},{"path":"a.b[2]","type":"added","value":4},{"path":"c","type":"added","value":true},{"path":"d","type":"added","value":0}]' 0 \
  "$cli" diff "$tmp/left.json" "$tmp/right.json"
expect_json diff-root '[{"path":"","type":"modified","value":{"left":1,"right":2}}]' 0 bash -c "printf 1 | '$cli' diff - <(printf 2)"
expect_json diff-null-root '[{"path":"","type":"added","value":{}}]' 0 "$cli" diff <(printf null) <(printf '{}')
expect_json diff-empty-sides '[]' 0 "$cli" diff <(printf '') <(printf ' \n')
expect_json diff-same '[]' 0 "$cli" diff <(printf '{"a":1,"b":1.0}') <(printf '{"b":1,"a":1}')
expect_error diff-invalid 'vellumtide-cli: right document: Invalid JSON: Expected double-quoted property name at line 1 column 8' 2 \
  "$cli" diff <(printf '{}') <(printf '{"a":1,}')
expect_json diff-one-input '' 2 "$cli" diff "$tmp/left.json"

printf '{"type":"object","properties":{"name":{"type":"string","pattern":"^[a-z]+$"},"list":{"items":{"type":"integer"}}},"required":["id"]}' > "$tmp/schema.json"
expect_json validate-errors '{"valid":false,"errors":[{"path":"root","message":"Missing required property \"id\""},{"path":"name","message":"String must match pattern ^[a-z]+$"},{"path":"list[1]","message":"Expected type integer, got string"}]}' 1 \
  bash -c "printf '{\"name\":\"Bob\",\"list\":[1,\"x\"]}' | '$cli' schema validate - '$tmp/schema.json'"
expect_json validate-ok '{"valid":true,"errors":[]}' 0 "$cli" schema validate <(printf '{"id":1,"name":"bob"}') "$tmp/schema.json"
expect_json validate-bad-data '{"valid":false,"errors":[{"path":"root","message":"Invalid JSON: Cannot parse the JSON content"}]}' 1 \
  "$cli" schema validate <(printf '{') "$tmp/schema.json"
expect_json validate-bad-schema '{"valid":false,"errors":[{"path":"schema","message":"Invalid Schema: Cannot parse the JSON schema"}]}' 1 \
  "$cli" schema validate <(printf '1') <(printf 'null')
expect_error validate-blank 'vellumtide-cli: Enter JSON and Schema to validate' 2 "$cli" schema validate <(printf '1') <(printf '  ')

expect_json generate '{"type":"object","properties":{"b":{"type":"array","items":{"oneOf":[{"type":"integer"},{"type":"number"},{"type":"integer"}]}}},"required":["b"]}' 0 \
  bash -c "printf '{\"a\":null,\"b\":[1,2.5,1]}' | '$cli' schema generate"
expect_json generate-indented '{
  "type": "string"
}' 0 "$cli" schema generate <(printf '"s"')
expect_error generate-invalid 'vellumtide-cli: Invalid JSON: Unexpected end of JSON input at line 1 column 2' 1 "$cli" schema generate <(printf '[')

expect_json library-names 'AWS S3 Bucket
AWS Lambda Function
Google Cloud Storage
Stripe Payment Intent
Stripe Customer
REST API User
REST API Product' 0 "$cli" schema library
expect_json library-entry '{"type":"object","properties":{"name":{"type":"string"},"location":{"type":"string"},"storageClass":{"type":"string","enum":["STANDARD","NEARLINE","COLDLINE","ARCHIVE"]},"versioning":{"type":"boolean"}},"required":["name","location"]}' 0 \
  "$cli" schema library "Google Cloud Storage"
expect_json library-unknown '' 2 "$cli" schema library "Nope"

# Seed 42 is pinned: the same rows on every run and every machine.
"$cli" schema library "REST API User" > "$tmp/user.json"
expect_json mock-seed-42 '[{"id":252,"username":"sales-team-_name_881","email":"sales-team-5772@sales-team-.example.com","lastName":"sales-team-_name_256","age":118,"active":true},{"id":853,"username":"sales-team-_name_4996","email":"sales-team-6420@sales-team-.example.com","firstName":"sales-team-_name_5964","active":true},{"id":889,"username":"sales-team-_name_5505","email":"sales-team-1805@sales-team-.example.com","firstName":"sales-team-_name_2589","lastName":"sales-team-_name_8215","active":false}]' 0 \
  "$cli" schema mock "$tmp/user.json" --rows 3 --seed 42 --profile "Sales Team!"
expect_json mock-defaults "$("$cli" schema mock "$tmp/user.json" --rows 10 --seed 42 --profile users | compact)" 0 \
  "$cli" schema mock "$tmp/user.json"
expect_json mock-blank-schema '["value_252345"]' 0 "$cli" schema mock <(printf '') --rows 1
expect_error mock-not-a-schema 'vellumtide-cli: Provide a valid schema first' 1 "$cli" schema mock <(printf '5')
expect_error mock-null-schema 'vellumtide-cli: Invalid Schema: Cannot parse the JSON schema' 1 "$cli" schema mock <(printf 'null')
expect_json mock-bad-rows '' 2 "$cli" schema mock "$tmp/user.json" --rows many
expect_json schema-unknown '' 2 "$cli" schema frobnicate
# Random documents and schemas against a plain-JavaScript reading of the same rules.
node "$(dirname "$0")/diff_schema_oracle.cjs" "$cli" 150 || { echo "FAIL oracle"; fail=1; }
"$cli" schema --help | grep -q "Usage: vellumtide-cli schema" || { echo "FAIL schema --help"; fail=1; }
exit $fail
