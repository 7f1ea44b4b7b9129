#!/usr/bin/env bash
# Generates types for each sample in every language with a compiler in Debian and hands each
# output to that compiler, as a user would paste it. Swift has none in Debian and is not run.
# $1: vellumtide-cli. Needs tsc (npm), php, python3, go, javac, mcs, rustc and kotlinc.
set -u
cli="$1"
here="$(cd "$(dirname "$0")" && pwd)"
tsc="$here/../../node_modules/typescript/bin/tsc"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail=0

for tool in node php python3 go javac mcs rustc kotlinc; do
  command -v "$tool" >/dev/null || { echo "FAIL missing compiler: $tool (scripts/setup installs it)"; fail=1; }
done
((fail)) && exit 1

report() {  # what, log file
  echo "FAIL $1"
  sed 's/^/  /' "$2"
  fail=1
}

# One output per sample and language: $work/LANG/SAMPLE.out
for language in typescript php python go java csharp rust kotlin; do
  mkdir -p "$work/$language"
  for sample in "$here"/samples/*.json; do
    name="$(basename "$sample" .json)"
    "$cli" types --lang "$language" "$sample" >"$work/$language/$name.out" \
      || { echo "FAIL types --lang $language $name"; fail=1; }
  done
done
samples() { for out in "$work/$1"/*.out; do basename "$out" .out; done; }

# TypeScript: every output is a module (it exports), so one strict run checks them all.
for name in $(samples typescript); do cp "$work/typescript/$name.out" "$work/typescript/$name.ts"; done
node "$tsc" --noEmit --strict --target es2020 "$work"/typescript/*.ts >"$work/tsc.log" 2>&1 || report tsc "$work/tsc.log"

for name in $(samples php); do
  php -l "$work/php/$name.out" >"$work/php.log" 2>&1 || report "php -l $name" "$work/php.log"
done

# Python: running the file is importing it; dataclasses read their annotations then.
for name in $(samples python); do
  python3 "$work/python/$name.out" >"$work/python.log" 2>&1 || report "python3 $name" "$work/python.log"
done

# Go: one package per sample in one module.
printf 'module samples\n\ngo 1.19\n' >"$work/go/go.mod"
for name in $(samples go); do
  mkdir -p "$work/go/$name"
  cp "$work/go/$name.out" "$work/go/$name/types.go"
done
(cd "$work/go" && GOCACHE="$work/gocache" GOPATH="$work/gopath" GOFLAGS=-mod=mod go vet ./...) >"$work/go.log" 2>&1 \
  || report "go vet" "$work/go.log"

# Java: a public class per file, each with the import a project file holding it would have.
for name in $(samples java); do
  dir="$work/java/$name"
  mkdir -p "$dir"
  awk -v dir="$dir" '
    /^public class / { file = dir "/" $3 ".java"; print "import java.util.List;\n" > file }
    file { print >> file }' "$work/java/$name.out"
  javac -d "$dir/classes" "$dir"/*.java >"$work/javac.log" 2>&1 || report "javac $name" "$work/javac.log"
done

for name in $(samples csharp); do
  mcs -target:library -out:"$work/csharp/$name.dll" "$work/csharp/$name.out" >"$work/mcs.log" 2>&1 \
    || report "mcs $name" "$work/mcs.log"
done

# Rust: serde and serde_json replaced by local stand-ins that accept what the output uses.
rust=(rustc --edition 2021 -A warnings)
"${rust[@]}" --crate-type proc-macro --crate-name serde -o "$work/rust/libserde.so" "$here/serde/serde.rs" \
  && "${rust[@]}" --crate-type rlib --crate-name serde_json -o "$work/rust/libserde_json.rlib" \
    "$here/serde/serde_json.rs" >"$work/rust.log" 2>&1 || report "rust stand-ins" "$work/rust.log"
for name in $(samples rust); do
  "${rust[@]}" --crate-type lib --crate-name "$name" --extern serde="$work/rust/libserde.so" \
    --extern serde_json="$work/rust/libserde_json.rlib" -o "$work/rust/lib$name.rlib" "$work/rust/$name.out" \
    >"$work/rust.log" 2>&1 || report "rustc $name" "$work/rust.log"
done

# Kotlin: one compiler start for all samples, each in its own package.
for name in $(samples kotlin); do
  { echo "package sample_$name"; echo; cat "$work/kotlin/$name.out"; } >"$work/kotlin/$name.kt"
done
kotlinc -nowarn -d "$work/kotlin/classes" "$work"/kotlin/*.kt >"$work/kotlinc.log" 2>&1 || report kotlinc "$work/kotlinc.log"

exit $fail
