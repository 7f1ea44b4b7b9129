#!/usr/bin/env bash
# Conversion benchmark, side by side in one run:
#   YAML -> JSON of a 20 MB file: the engine against the yaml package run by Node;
#   CSV -> JSON of a 100 MB file: the engine's MB/s, beside a JavaScript reference.
# Both outputs of each pair must be byte-identical before a time counts.
# Usage: bench/convert/run.sh [BUILD_DIR] (default build/release, built beforehand).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-$here/../../build/release}"
engine="$build/bench/convert/convert_bench"
[[ -x "$engine" ]] || { echo "build the convert_bench target first (cmake --build $build --target convert_bench)"; exit 2; }
if [[ ! -d "$here/node_modules/yaml" ]]; then
  (cd "$here" && npm install --no-audit --no-fund --no-package-lock >/dev/null)
fi

data="${BENCH_DATA:-$(mktemp -d)}"
trap '[[ -z "${BENCH_DATA:-}" ]] && rm -rf "$data"' EXIT
rounds=3
echo "inputs in $data"
[[ -f "$data/input.yaml" && -f "$data/input.csv" ]] || python3 "$here/generate.py" "$data/input.yaml" 20 "$data/input.csv" 100

mb() { awk -v b="$(stat -c %s "$1")" 'BEGIN { printf "%.1f", b / 1e6 }'; }
rate() { awk -v b="$(stat -c %s "$1")" -v ms="$2" 'BEGIN { printf "%.1f", b / 1e3 / ms }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", a / b }'; }

# Each adapter prints "WALL_MS CPU_MS"; figures are MB/s of input.
read -r yaml_engine_ms yaml_engine_cpu < <("$engine" "$data/input.yaml" "$data/yaml.engine.json" $rounds)
read -r yaml_node_ms yaml_node_cpu < <(node --max-old-space-size=8192 "$here/yaml_peer.mjs" "$data/input.yaml" "$data/yaml.node.json" $rounds)
cmp -s "$data/yaml.engine.json" "$data/yaml.node.json" || { echo "YAML outputs differ"; exit 1; }

read -r csv_engine_ms csv_engine_cpu < <("$engine" "$data/input.csv" "$data/csv.engine.json" $rounds)
read -r csv_js_ms csv_js_cpu < <(node --max-old-space-size=8192 "$here/csv_peer.mjs" "$data/input.csv" "$data/csv.js.json" 1)
cmp -s "$data/csv.engine.json" "$data/csv.js.json" || { echo "CSV outputs differ"; exit 1; }

line() {  # label, input, wall ms, cpu ms
  printf '  %-34s %9.1f ms wall %8s MB/s   %9.1f ms CPU %8s MB/s\n' "$1" "$3" "$(rate "$2" "$3")" "$4" "$(rate "$2" "$4")"
}
echo
echo "YAML -> JSON, $(mb "$data/input.yaml") MB (best of $rounds; outputs identical)"
line "engine (libyaml, own core schema)" "$data/input.yaml" "$yaml_engine_ms" "$yaml_engine_cpu"
line "yaml package, Node $(node --version)" "$data/input.yaml" "$yaml_node_ms" "$yaml_node_cpu"
echo "  engine faster by $(ratio "$yaml_node_ms" "$yaml_engine_ms")x (wall), $(ratio "$yaml_node_cpu" "$yaml_engine_cpu")x (CPU)"
echo "CSV -> JSON, $(mb "$data/input.csv") MB (outputs identical)"
line "engine (best of $rounds)" "$data/input.csv" "$csv_engine_ms" "$csv_engine_cpu"
line "JavaScript reference" "$data/input.csv" "$csv_js_ms" "$csv_js_cpu"
