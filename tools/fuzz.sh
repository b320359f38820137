#!/usr/bin/env bash
# Builds the fuzz targets with clang (build folder build-fuzz) and runs each
# for SECONDS (default 20), starting from the seeds it writes itself; the
# corpus grows in build-fuzz/corpus/<target> from run to run. A crash, a
# broken property or a stuck screen stops the run with status 1 and leaves the
# input as build-fuzz/crash-<target>-*.   tools/fuzz.sh [SECONDS [TARGET...]]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-fuzz
seconds=${1:-20}
shift || true
cmake -S "$root" -B "$build" -G Ninja -DKIN_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target fuzz_all
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for t in "$build"/fuzz/fuzz_*; do targets+=("$(basename "$t")"); done
fi
status=0
for t in "${targets[@]}"; do
  corpus=$build/corpus/$t
  seeds=$build/seeds/$t
  rm -rf "$seeds"
  "$build/fuzz/$t" --write-seeds="$seeds" >/dev/null
  mkdir -p "$corpus"
  log=$build/$t.log
  if "$build/fuzz/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
       -artifact_prefix="$build/crash-$t-" "$corpus" "$seeds" >"$log" 2>&1; then
    result="crashes: 0"
  else
    result="FAILED (see $log)"
    status=1
  fi
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  printf '%-20s %12s executions in %ss, %s\n' "$t" "${execs:-?}" "$seconds" "$result"
done
exit $status
