#!/usr/bin/env bash
# Every command on hostile inputs under a 2 GiB address-space limit: each run must end with
# status 0, 1 or 2 and say something (an error on standard error when it fails), never die
# of a signal or run past a minute. The inputs are made here, at test time.
#
# Runs in the release tree only (CTest label "robustness", not "unit"): AddressSanitizer
# reserves terabytes of address space and cannot start under `ulimit -v`.
set -u
cli="$1"
fail=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# name → a Python expression for the file's text (bytes); the extension picks the importer.
# The two large inputs take seconds a run, so they meet each command's first variant only.
heavy=" siblings.json big-string.json "
declare -A inputs=(
  [deep-arrays.json]="b'[' * 9999 + b']' * 9999"
  [deep-objects.json]="b'{\"a\":' * 9999 + b'1' + b'}' * 9999"
  [deep-mixed.json]="b'[{\"a\":' * 4999 + b'[1]' + b'}]' * 4999"
  [deep-long-keys.json]="b''.join(b'{\"%s%d\":' % (b'k' * 10000, i) for i in range(500)) + b'1' + b'}' * 500"
  [siblings.json]="b'[' + b'0,' * 9999999 + b'0]'"
  [big-string.json]="b'\"' + b'a' * 100_000_000 + b'\"'"
  [unclosed-strings.json]="b'[' + b'\"unclosed, ' * 90000"
  [invalid-utf8.json]="b'{\"a\":\"\\xff\\xfe\\xc3\\x28\"}'"
  [yaml-bomb.yaml]="b'a: &a [lol, lol, lol, lol, lol, lol, lol, lol, lol]\n' + b''.join(b'%c: &%c [%s]\n' % (ord('a') + i, ord('a') + i, b', '.join([b'*%c' % (ord('a') + i - 1)] * 9)) for i in range(1, 10))"
  [deep.yaml]="b'- ' * 9999 + b'x\n'"
  [xml-bomb.xml]="b'<?xml version=\"1.0\"?><!DOCTYPE l [<!ENTITY l0 \"lol\">' + b''.join(b'<!ENTITY l%d \"%s\">' % (i, b'&l%d;' % (i - 1) * 10) for i in range(1, 10)) + b']><l>&l9;</l>'"
  [deep.xml]="b'<a>' * 20000 + b'</a>' * 20000"
  [unclosed.csv]="b'a,b\n\"' + b'x,' * 500000"
)
for name in "${!inputs[@]}"; do
  python3 -c "import sys; sys.stdout.buffer.write(${inputs[$name]})" >"$work/$name"
done

# How each command is run (variants split by |); FILE is the input, which is also standard
# input. A command missing here runs as "NAME FILE".
declare -A runs=(
  [types]="types FILE|types --lang swift FILE|types --lang go FILE"
  [encode]="encode --scheme morse FILE"
  [decode]="decode --scheme base64 FILE"
  [jwt]="jwt -"
  [diff]="diff FILE FILE|diff FILE $work/empty.json"
  [schema validate]="schema validate FILE FILE"
  [schema library]="schema library FILE"
  [path]="path \$..* FILE|path \$..*..* FILE|path \$..[?(@.length>0)] FILE"
  [quick-filters]="quick-filters --jq FILE"
  [export]="export --to xml FILE|export --to csv FILE|export --to yaml FILE|export --to sql FILE|export --to toml FILE|export --to toon FILE|export --to json FILE"
  [fix]="fix --changes FILE"
)
printf '{}' >"$work/empty.json"

commands=$("$cli" --help | sed -n '/^Commands:/,/^$/p' | sed -n 's/^  \([a-z-]*\( [a-z]*\)\?\)  .*/\1/p')
while read -r command; do
  IFS='|' read -ra variants <<<"${runs[$command]:-$command FILE}"
  for v in "${!variants[@]}"; do
    variant=${variants[v]}
    for name in "${!inputs[@]}"; do
      ((v > 0)) && [[ $heavy == *" $name "* ]] && continue
      input="$work/$name"
      read -ra argv <<<"$variant"
      for i in "${!argv[@]}"; do [[ ${argv[i]} == FILE ]] && argv[i]=$input; done
      status=0
      (ulimit -v 2097152 && exec timeout -s KILL 60 "$cli" "${argv[@]}" <"$input" >"$work/out" 2>"$work/err") || status=$?
      if ((status > 2)); then
        echo "FAIL $variant on $name: status $status (137: killed, or still running after a minute)"
        fail=1
      elif [[ ! -s $work/err && ! -s $work/out ]]; then
        echo "FAIL $variant on $name: status $status without a message"
        fail=1
      fi
    done
  done
done <<<"$commands"
exit $fail
