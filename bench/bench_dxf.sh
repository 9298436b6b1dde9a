#!/usr/bin/env bash
# Builds bench_dxf (Release), runs it, then writes the same entities with
# ezdxf and prints how many times faster our writer is, and its speed as a
# share of a plain write of the same bytes into the page cache and of one
# fsync'd as the writer syncs its file. Not part of the tests.
# Usage: bench/bench_dxf.sh [entities] (default one million).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
entities=${1:-1000000}
build="$here/build-bench"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPROFILE_BENCH=ON -DPROFILE_TESTS=OFF >/dev/null
cmake --build "$build" --target bench_dxf >/dev/null
# "<benchmark>/r12:<0|1> <median real time in ms>"
medians=$(BENCH_DXF_ENTITIES=$entities "$build/bench/bench_dxf" --benchmark_format=csv 2>/dev/null |
          awk -F, '/_median"?,/ {gsub(/"/, "", $1); sub(/\/iterations.*/, "", $1); print $1, $3}')
echo "$medians" | sed 's/^/ours /'
theirs=$(/usr/bin/python3 "$here/bench/bench_dxf_ezdxf.py" "$entities")
echo "$theirs"
median() { echo "$medians" | awk -v n="$1/r12:$2" '$1 == n {print $2}'; }
for v in 0 1; do
  [[ $v == 0 ]] && label="DXF 2000" ez=$(echo "$theirs" | awk '/R2000/ {print $4}')
  [[ $v == 1 ]] && label="DXF R12 " ez=$(echo "$theirs" | awk '/R12/ {print $4}')
  awk -v l="$label" -v o="$(median BM_WriteDxf $v)" -v e="$ez" -v c="$(median BM_SameBytesToPageCache $v)" \
      -v f="$(median BM_SameBytesFsynced $v)" \
      'BEGIN {printf "%s: ours %.2f s, ezdxf %.2f s, ratio %.1f; ours at %.0f %% of a plain write, %.0f %% of an fsync'"'"'d one\n",
              l, o/1000, e, e/(o/1000), 100*c/o, 100*f/o}'
done
