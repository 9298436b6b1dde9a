#!/usr/bin/env bash
# Builds bench_drawing_file (Release), runs it keeping its two DXF files,
# then lets ezdxf write the same entities and prints the ratios. Not part of
# the tests. Usage: bench/bench_drawing_file.sh
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="$here/build-bench"
keep=$(mktemp -d)
trap 'rm -rf "$keep"' EXIT
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPROFILE_BENCH=ON -DPROFILE_TESTS=OFF >/dev/null
cmake --build "$build" --target bench_drawing_file >/dev/null
BENCH_DXF_KEEP="$keep" "$build/bench/bench_drawing_file" --benchmark_counters_tabular=true
/usr/bin/python3 "$here/bench/bench_drawing_file_ezdxf.py" "$keep"
