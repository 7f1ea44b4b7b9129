#!/usr/bin/env bash
# Builds the JSONPath fuzz target with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer, outside the CMake build.
# Usage: fuzz/jsonpath/build.sh [OUT]   then   OUT -max_total_time=300 fuzz/jsonpath/seeds
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="${1:-$root/build/fuzz/fuzz_jsonpath}"
mkdir -p "$(dirname "$out")"
sources=("$root"/engine/json/*.cpp "$root"/engine/text/*.cpp "$root"/engine/views/jsonpath/*.cpp)
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$root" "$root/fuzz/jsonpath/fuzz_jsonpath.cpp" "${sources[@]}" \
  $(pkg-config --cflags --libs libpcre2-16) -o "$out"
echo "$out"
