#!/usr/bin/env bash
# Builds bench_dxf (Release), runs it, then writes the same entities with
# ezdxf and prints how many times faster our writer is. Not part of the
# tests. Usage: bench/bench_dxf.sh [entities] (default one million).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
entities=${1:-1000000}
build="$here/build-bench"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPROFILE_BENCH=ON -DPROFILE_TESTS=OFF >/dev/null
cmake --build "$build" --target bench_dxf >/dev/null
ours=$(BENCH_DXF_ENTITIES=$entities "$build/bench/bench_dxf" --benchmark_format=csv 2>/dev/null |
       awk -F, '/BM_WriteDxf.*_median/ {gsub(/"/, "", $1); print $1, $3}')
echo "$ours" | sed 's/^/ours /'
theirs=$(/usr/bin/python3 "$here/bench/bench_dxf_ezdxf.py" "$entities")
echo "$theirs"
# Real time per run in milliseconds (ours) against seconds (ezdxf).
ours2000=$(echo "$ours" | awk '/r12:0/ {print $2}')
ours12=$(echo "$ours" | awk '/r12:1/ {print $2}')
ez2000=$(echo "$theirs" | awk '/R2000/ {print $4}')
ez12=$(echo "$theirs" | awk '/R12/ {print $4}')
awk -v o="$ours2000" -v e="$ez2000" 'BEGIN {printf "DXF 2000: ours %.2f s, ezdxf %.2f s, ratio %.1f\n", o/1000, e, e/(o/1000)}'
awk -v o="$ours12" -v e="$ez12" 'BEGIN {printf "DXF R12:  ours %.2f s, ezdxf %.2f s, ratio %.1f\n", o/1000, e, e/(o/1000)}'
