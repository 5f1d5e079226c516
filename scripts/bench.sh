#!/usr/bin/env bash
# Runs every benchmark: each bench/*.cpp program, then each scripts/bench.d/*.sh section.
set -uo pipefail
build="${1:-build}"
cd "$(dirname "$0")/.."
status=0
for program in "$build"/bench_*; do
  [ -x "$program" ] || continue
  echo "== $(basename "$program")"
  "$program" || status=1
done
for section in scripts/bench.d/*.sh; do
  [ -f "$section" ] || continue
  echo "== $(basename "$section" .sh)"
  BUILD="$build" bash "$section" || status=1
done
exit $status
