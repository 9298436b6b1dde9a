#!/usr/bin/env bash
# Builds bench_drawing_file (Release), runs it keeping its two DXF files,
# then lets ezdxf write the same entities and prints the ratios, and the
# writer's speed as a share of a plain write of the same bytes into the page
# cache and of one fsync'd as the writer syncs its file. Not part of the
# tests. Usage: bench/bench_drawing_file.sh
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="$here/build-bench"
keep=$(mktemp -d)
trap 'rm -rf "$keep"' EXIT
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPROFILE_BENCH=ON -DPROFILE_TESTS=OFF >/dev/null
cmake --build "$build" --target bench_drawing_file >/dev/null
BENCH_DXF_KEEP="$keep" "$build/bench/bench_drawing_file" --benchmark_counters_tabular=true \
  --benchmark_out="$keep/times.csv" --benchmark_out_format=csv
# "<benchmark>/r12:<0|1> <real time in ms>"
times=$(awk -F, '/^"BM_/ {gsub(/"/, "", $1); sub(/\/(process_time|real_time).*/, "", $1); print $1, $3}' "$keep/times.csv")
rm "$keep/times.csv"
time_of() { echo "$times" | awk -v n="$1/r12:$2" '$1 == n {print $2}'; }
for v in 0 1; do
  awk -v l="$([[ $v == 0 ]] && echo "DXF 2000" || echo "DXF R12 ")" -v o="$(time_of BM_DrawingFileDxf $v)" \
      -v c="$(time_of BM_SameBytesToPageCache $v)" -v f="$(time_of BM_SameBytesFsynced $v)" \
      'BEGIN {printf "%s: the drawing file at %.0f %% of a plain write of its bytes, %.0f %% of an fsync'"'"'d one\n",
              l, 100*c/o, 100*f/o}'
done
/usr/bin/python3 "$here/bench/bench_drawing_file_ezdxf.py" "$keep"
