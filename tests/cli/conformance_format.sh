#!/usr/bin/env bash
# `format` agrees with Node on every y_ file of the conformance corpus. Beautify unwraps a
# document that is a string holding JSON, so the reference does the same.
set -u
cli="$1"
corpus="$(dirname "$0")/../../../shared/testdata/json-conformance"
expected=$(mktemp -d)
trap 'rm -rf "$expected"' EXIT
node - "$corpus" "$expected" <<'JS' || exit 1
const fs = require('fs');
const path = require('path');
const [corpus, out] = process.argv.slice(2);
for (const name of fs.readdirSync(corpus).filter((n) => n.startsWith('y_'))) {
  let value = JSON.parse(fs.readFileSync(path.join(corpus, name), 'utf8'));
  while (typeof value === 'string') {
    try { value = JSON.parse(value); } catch { break; }
  }
  fs.writeFileSync(path.join(out, name), JSON.stringify(value, null, 2) + '\n');
}
JS
fail=0
count=0
for file in "$corpus"/y_*.json; do
  name=$(basename "$file")
  count=$((count + 1))
  if ! "$cli" format "$file" | cmp -s - "$expected/$name"; then
    echo "FAIL $name"
    fail=1
  fi
done
[[ $count -gt 90 ]] || { echo "FAIL corpus not found at $corpus"; fail=1; }
exit $fail
