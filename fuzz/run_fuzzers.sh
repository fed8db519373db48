#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build at once for the given number of seconds, each from a
# fresh copy of its seed corpus in fuzz/corpus/<target>/. An input that crashes, leaks, trips
# a sanitizer or runs longer than 10 s is kept in <build>/fuzz/work/<target>/artifacts/ and
# fails the run.
set -euo pipefail
build_dir=$1
seconds=$2
seeds=$(cd "$(dirname "$0")" && pwd)/corpus
work=$build_dir/fuzz/work

names=()
pids=()
for fuzzer in "$build_dir"/fuzz/*_fuzz; do
  name=$(basename "$fuzzer" _fuzz)
  rm -rf "${work:?}/$name"
  mkdir -p "$work/$name/corpus" "$work/$name/artifacts"
  cp "$seeds/$name"/* "$work/$name/corpus/"
  "$fuzzer" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$work/$name/artifacts/" "$work/$name/corpus" >"$work/$name/log" 2>&1 &
  names+=("$name")
  pids+=($!)
done
if ((${#names[@]} == 0)); then
  echo "no fuzz targets in $build_dir/fuzz" >&2
  exit 1
fi

status=0
for i in "${!names[@]}"; do
  name=${names[$i]}
  if wait "${pids[$i]}"; then
    runs=$(awk '/stat::number_of_executed_units/ {print $2}' "$work/$name/log")
    echo "$name: ${runs:-?} runs, no fault"
  else
    status=1
    echo "$name: FAULT, input kept in $work/$name/artifacts/" >&2
    tail -n 40 "$work/$name/log" >&2
  fi
done
exit $status
