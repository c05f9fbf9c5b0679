#!/usr/bin/env bash
# Writing and reading each save record: the game's code (Google Benchmark,
# skyway_bench) beside the .NET binary formatter on Mono timing the same cases
# in its own loop. Prints ns per operation and Mono's time / ours.
# usage: run_save_bench.sh SKYWAY_BENCH_BINARY SOURCE_DIR [MONO_ITERATIONS]
set -euo pipefail
bench=$1
source_dir=$2
iterations=${3:-20000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mcs -nologo -out:"$work/Assembly-CSharp.exe" "$source_dir/tests/peers/SavePeer.cs" >/dev/null
mono "$work/Assembly-CSharp.exe" bench "$iterations" >"$work/mono.txt"
"$bench" --benchmark_filter='BM_(write|read)_' --benchmark_format=csv 2>/dev/null >"$work/ours.csv"
printf '%-16s %-5s %12s %12s %10s\n' case op ours_ns mono_ns mono/ours
# ours.csv: "BM_write_settings",iterations,real_time,cpu_time,ns,...
awk -F, 'NR == FNR { ours[$1] = $4; next }
         { for (i = 2; i <= 4; i += 2) {
             op = $i == "write_ns" ? "write" : "read"
             key = "\"BM_" op "_" $1 "\""
             if (key in ours) printf "%-16s %-5s %12.0f %12.0f %9.1fx\n", $1, op, ours[key], $(i + 1), $(i + 1) / ours[key]
           } }' "$work/ours.csv" FS=' ' "$work/mono.txt"
