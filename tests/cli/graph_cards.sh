#!/usr/bin/env bash
# The graph and cards commands: options, output shape, exit status and messages.
set -u
cli="$1"
fail=0
source "$(dirname "$0")/expect.bash"
nested='{"a":{"b":{"c":{"d":{"e":{"f":1}}}}},"list":[1,"two",null]}'
# Prints a JavaScript expression over the JSON read from standard input (bound to d).
read_json="node -e 'let s=\"\";process.stdin.on(\"data\",c=>s+=c).on(\"end\",()=>{const d=JSON.parse(s);console.log(eval(process.argv[1]))})'"
expect graph-default-depth-5 '10' 0 bash -c "printf '%s' '$nested' | '$cli' graph | $read_json d.nodes.length"
expect graph-depth-1 '3' 0 bash -c "printf '%s' '$nested' | '$cli' graph --depth 1 | $read_json d.nodes.length"
expect graph-depth-equals '7' 0 bash -c "printf '%s' '$nested' | '$cli' graph --depth=2 - | $read_json d.nodes.length"
expect graph-deepest-path '      "path": "$.a.b.c.d.e.f",' 0 \
  bash -c "printf '%s' '$nested' | '$cli' graph --depth 6 | grep 'a.b.c.d.e.f\"'"
expect graph-stats '  "stats": {
    "totalNodes": 3,
    "totalLinks": 2,
    "typeCounts": {
      "root": 1,
      "number": 2
    },
    "maxDepth": 1
  }
}' 0 bash -c "printf '[1,2]' | '$cli' graph | sed -n '/\"stats\"/,\$p'"
for bad in 0 -1 x 2.5 ''; do
  expect_error "graph-bad-depth-$bad" "vellumtide-cli: --depth needs a whole number of at least 1, not '$bad'" 2 \
    bash -c "printf '[]' | '$cli' graph --depth='$bad'"
done
expect_error_line graph-invalid-json 'vellumtide-cli: Unexpected end of JSON input at line 1 column 4' 1 bash -c "printf '[1,' | '$cli' graph"
expect graph-missing-file '' 2 "$cli" graph /nonexistent/file.json
expect cards-shape '{
  "cards": [
    {
      "id": "n0",
      "path": "$",
      "kind": "object",
      "rows": [],
      "extraRows": 0,
      "width": 280,
      "height": 28,
      "highlighted": false
    }
  ],
  "edges": [],
  "shownNodes": 1,
  "totalNodes": 1,
  "truncated": false
}' 0 bash -c "printf '{}' | '$cli' cards"
expect cards-search 'n6' 0 bash -c "printf '%s' '$nested' | '$cli' cards --search ' TWO ' | $read_json 'd.cards.filter(c => c.highlighted).map(c => c.id).join()'"
expect cards-search-path 'n3,n4,n5' 0 bash -c "printf '%s' '$nested' | '$cli' cards --search b.c | $read_json 'd.cards.filter(c => c.highlighted).map(c => c.id).join()'"
expect cards-cap '250 1641 true 249' 0 bash -c "node -e 'console.log(JSON.stringify(Array.from({length: 40}, () => Array.from({length: 40}, () => []))))' \
  | '$cli' cards | $read_json '[d.shownNodes, d.totalNodes, d.truncated, d.edges.length].join(\" \")'"
expect_error_line cards-invalid-json 'vellumtide-cli: Unexpected end of JSON input at line 1 column 4' 1 bash -c "printf '[1,' | '$cli' cards"
for command in graph cards; do
  "$cli" "$command" --help | grep -q "Usage: vellumtide-cli $command" || { echo "FAIL $command --help"; fail=1; }
done
exit $fail
