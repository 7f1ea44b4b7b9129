#!/usr/bin/env bash
# The stats, tree and table commands: models as JSON, options, and failures.
set -u
cli="$1"
fail=0
source "$(dirname "$0")/expect.bash"
compact() { node -e 'let s="";process.stdin.on("data",d=>s+=d).on("end",()=>console.log(JSON.stringify(JSON.parse(s))))'; }
run() { "$cli" "$@" | compact; }
doc=$(mktemp)
trap 'rm -f "$doc"' EXIT
printf '%s' '{"users":[{"name":"Alice","age":3},{"name":"Bob"}]}' >"$doc"

expect stats-known '{"totalKeys":4,"totalValues":7,"maxDepth":3,"valueTypes":{"object":3,"array":1,"string":2,"number":1},"arrayCount":1,"objectCount":3,"stringLength":8,"numberCount":1,"booleanCount":0,"nullCount":0,"averageDepth":"2.00"}' 0 run stats "$doc"
expect stats-null 'null' 0 bash -c "printf null | '$cli' stats"
expect stats-zero-is-a-document '1' 0 bash -c "printf 0 | '$cli' stats | node -pe 'JSON.parse(require(\"fs\").readFileSync(0)).totalValues'"

row() { node -e 'let s="";process.stdin.on("data",d=>s+=d).on("end",()=>{const t=JSON.parse(s);console.log(t.rows.map(r=>[r.path,r.keyName,r.level,+r.isComplex,+r.isExpanded,r.childCount,+r.truncated,+r.matchesSearch].join(" ")).join("\n")+"\n"+t.nodeCount+" "+t.depth)})'; }
tree() { "$cli" tree "$@" | row; }
expect tree-default '$ root 0 1 1 1 0 0
$.users users 1 1 0 2 0 0
7 3' 0 tree "$doc"
expect tree-search '$ root 0 1 1 1 0 0
$.users users 1 1 1 2 0 0
$.users[0] 0 2 1 1 2 0 0
$.users[0].name name 3 0 0 0 0 1
$.users[0].age age 3 0 0 0 0 0
7 3' 0 tree --search ALICE "$doc"
expect tree-search-equals-form '7 3' 0 bash -c "'$cli' tree --search=zzz '$doc' | node -e 'let s=\"\";process.stdin.on(\"data\",d=>s+=d).on(\"end\",()=>{const t=JSON.parse(s);console.log(t.rows.length?\"rows\":t.nodeCount+\" \"+t.depth)})'"
deep=$(mktemp)
trap 'rm -f "$doc" "$deep"' EXIT
printf '[[[[[[[[[[[[]]]]]]]]]]]]' >"$deep"
last_rows() { tree "$@" | tail -3; }
expect tree-expand-all-performance '$[0][0][0][0][0][0][0] 0 7 1 1 1 0 0
$[0][0][0][0][0][0][0][0] 0 8 1 0 1 1 0
12 11' 0 last_rows --performance --expand-all "$deep"
expect tree-fields '["id","keyName","path","level","isComplex","isExpanded","childCount","truncated","matchesSearch"]' 0 \
  bash -c "'$cli' tree '$doc' | node -pe 'JSON.stringify(Object.keys(JSON.parse(require(\"fs\").readFileSync(0)).rows[0]))'"
# Records 0..299 with "needle" in 150 and 250 only: the cap of 100 counts shown records only.
needles=$(mktemp)
trap 'rm -f "$doc" "$deep" "$needles"' EXIT
node -e 'console.log(JSON.stringify(Array.from({length:300},(_,i)=>({id:i,tag:i===150||i===250?"needle":"hay"}))))' >"$needles"
paths() { "$cli" tree "$@" | node -pe 'const t=JSON.parse(require("fs").readFileSync(0));t.rows.map(r=>r.path).join(" ")+" "+t.matchCount+" "+JSON.stringify(t.step||null)'; }
expect tree-search-past-the-cap '$ $[150] $[150].id $[150].tag $[250] $[250].id $[250].tag 2 null' 0 paths --performance --search needle "$needles"
expect tree-next-match '{"match":"$[250].tag","shown":"$[250].tag","ordinal":2,"matchCount":2}' 0 \
  bash -c "'$cli' tree --performance --search needle --next-match '\$[150].tag' '$needles' | node -pe 'JSON.stringify(JSON.parse(require(\"fs\").readFileSync(0)).step)'"
expect tree-more-row '{"id":"$ more 1","kind":"more","path":"$","level":1,"moreCount":200,"batch":1}' 0 \
  bash -c "'$cli' tree --performance '$needles' | node -pe 'const r=JSON.parse(require(\"fs\").readFileSync(0)).rows;JSON.stringify(r[r.length-1])'"
expect tree-null '{"rows":[],"nodeCount":0,"depth":0}' 0 bash -c "printf null | '$cli' tree | node -pe 'JSON.stringify(JSON.parse(require(\"fs\").readFileSync(0)))'"

expect table-at '{"kind":"members","location":"$.users[1]","at":"$.users[1]","depth":0,"rowCount":1,"rows":[{"key":"name","cells":[{"kind":"primitive","type":"string","text":"\"Bob\"","length":3,"clamped":false}]}]}' 0 \
  bash -c "'$cli' table --at '\$.users[1]' '$doc' | node -pe 'const t=JSON.parse(require(\"fs\").readFileSync(0));delete t.banner;JSON.stringify(t)'"
expect table-missing-keys '["a","b","c"] {"kind":"empty"}' 0 \
  bash -c "printf '[{\"a\":1,\"b\":2},{\"a\":3,\"c\":4},{\"b\":5}]' | '$cli' table | node -pe 'const t=JSON.parse(require(\"fs\").readFileSync(0));JSON.stringify(t.columns)+\" \"+JSON.stringify(t.rows[1].cells[1])'"
expect_error table-unknown-location 'vellumtide-cli: no value at $.nope' 1 "$cli" table --at '$.nope' "$doc"
expect_error_line tree-invalid-json 'vellumtide-cli: Unexpected end of JSON input at line 1 column 4' 1 bash -c "printf '[1,' | '$cli' tree"
expect tree-unknown-option '' 2 "$cli" tree --depth 3 "$doc"
for command in stats tree table; do
  "$cli" "$command" --help | grep -q "Usage: vellumtide-cli $command" || { echo "FAIL $command --help"; fail=1; }
done
exit $fail
