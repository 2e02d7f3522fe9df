#!/usr/bin/env bash
# Runs every fuzz target for a bounded time, starting from its committed seed
# corpus, and fails on the first finding.
# Usage: tests/fuzz/run_fuzzers.sh FUZZ_BUILD_FOLDER [SECONDS_PER_TARGET]
# The inputs a run discovers stay in FUZZ_BUILD_FOLDER/corpus/<target>; a
# finding is written to FUZZ_BUILD_FOLDER/findings/ with the log beside it.
set -euo pipefail

build=$(realpath "$1")
seconds=${2:-30}
seeds=$(cd "$(dirname "$0")" && pwd)/corpus

status=0
for seed_dir in "$seeds"/*/; do
  target=$(basename "$seed_dir")
  binary="$build/$target"
  if [ ! -x "$binary" ]; then
    echo "run_fuzzers: $binary is missing" >&2
    exit 1
  fi
  corpus="$build/corpus/$target"
  findings="$build/findings"
  mkdir -p "$corpus" "$findings"
  log="$findings/$target.log"
  echo "== $target: ${seconds}s"
  # Damaged data files are as long as the real ones.
  max_len=4096
  [ "$target" = fuzz_data_files ] && max_len=131072
  # A whole session of the program takes well under a second; 20 s is a hang.
  if "$binary" -max_total_time="$seconds" -max_len=$max_len -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
       -artifact_prefix="$findings/$target-" "$corpus" "$seed_dir" >"$log" 2>&1; then
    grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb)|^Done' "$log" | sed 's/^/   /'
  else
    echo "run_fuzzers: $target found a fault; its log:" >&2
    grep -v '^INFO:\|^#[0-9]' "$log" | head -60 >&2
    status=1
  fi
done
exit $status
