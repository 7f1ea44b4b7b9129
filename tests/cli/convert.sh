#!/usr/bin/env bash
# The convert and export commands: output, exit status and messages.
set -u
cli="$1"
fail=0
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
source "$(dirname "$0")/expect.bash"

printf '<a x="1"><b>2</b><b>3</b></a>' > "$dir/t.xml"
printf 'name,age\n"Smith, J",42\n' > "$dir/t.CSV"
printf 'a: [1, x]\n---\nb: 2\n' > "$dir/t.yml"
printf 'a: 1\na: 2\n' > "$dir/dup.yaml"
printf 'a: 1\nb: [1, 2\nc: 3\n' > "$dir/flow.yaml"
printf '{"kept": "as is"' > "$dir/t.json"
printf '\xff\xfe' > "$dir/binary.csv"

expect convert-xml '{
  "a": {
    "@x": "1",
    "b": [
      "2",
      "3"
    ]
  }
}' 0 "$cli" convert "$dir/t.xml"
expect convert-csv '[
  {
    "name": "Smith, J",
    "age": "42"
  }
]' 0 "$cli" convert "$dir/t.CSV"
expect convert-yaml '{
  "a": [
    1,
    "x"
  ]
}' 0 "$cli" convert "$dir/t.yml"
expect convert-other '{"kept": "as is"' 0 "$cli" convert "$dir/t.json"
expect_error_line convert-duplicate-key 'vellumtide-cli: YAML: Map keys must be unique at line 2, column 1:' 1 "$cli" convert "$dir/dup.yaml"
expect_error_line convert-yaml-syntax "vellumtide-cli: YAML: did not find expected ',' or ']' at line 3, column 2:" 1 "$cli" convert "$dir/flow.yaml"
expect_error_line convert-binary "vellumtide-cli: $dir/binary.csv: not valid UTF-8 (byte 0)" 2 "$cli" convert "$dir/binary.csv"
expect convert-needs-file '' 2 bash -c "printf 'a: 1' | '$cli' convert"

expect export-csv '"a","b"
"1",
,' 0 bash -c "printf '[{\"a\":1},{\"b\":null}]' | '$cli' export --to csv"
expect export-toon-file '1

2' 0 bash -c "printf '[1,2]' > '$dir/d.json'; '$cli' export --to TOON '$dir/d.json'"
expect export-sql-quotes "CREATE TABLE IF NOT EXISTS export_table (
  value TEXT
);

INSERT INTO export_table (value) VALUES ('it''s');" 0 bash -c "printf '\"it'\\''s\"' | '$cli' export --to sql -"
expect_error_line export-csv-invalid 'vellumtide-cli: Unable to convert JSON to CSV' 1 bash -c "printf '{oops' | '$cli' export --to csv"
expect export-yaml-invalid '{oops' 0 bash -c "printf '{oops' | '$cli' export --to yaml"
expect export-unknown-format '' 2 bash -c "printf '1' | '$cli' export --to ini"
expect export-needs-format '' 2 bash -c "printf '1' | '$cli' export"

# --save writes export-<UTC date>.<extension> in the working directory and names it.
saved=$(cd "$dir" && printf '{"a":1}' | "$cli" export --to yaml --save 2>&1 >/dev/null)
if [[ "$saved" != export-$(date -u +%Y-%m-%d).yaml || "$(cat "$dir/$saved")" != "a: 1" ]]; then
  echo "FAIL export-save: $saved"
  fail=1
fi

for command in convert export; do
  "$cli" "$command" --help | grep -q "Usage: vellumtide-cli $command" || { echo "FAIL $command --help"; fail=1; }
done
exit $fail
