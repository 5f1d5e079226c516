#!/usr/bin/env bash
# The trace of a million games written plain, with zstd and with gzip: its size, and the
# simulator's speed beside its speed untraced and with the trace thrown away (/dev/null: what
# making the trace costs alone), in wall time on every core and in processor time, the fair
# measure on a shared machine. The goals: compressed with zstd, a fifth of the plain size or
# less, and at least half the untraced speed.
set -euo pipefail
sim="$BUILD/luminario-sim"
[ -x "$sim" ] || { echo "missing $sim"; exit 1; }
games=${TRACE_GAMES:-1000000}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

echo "$games games on $(nproc) threads, seed 1:"
measure() {  # label, then the trace's name (none: no trace)
  local args=(--games "$games" --no-progress)
  local path="$dir/$2"
  [ "$2" = /dev/null ] && path=/dev/null
  [ "$2" = none ] || args+=(--trace "$path")
  /usr/bin/time -f '%e %U %S' -o "$dir/time" "$sim" "${args[@]}" >/dev/null
  read -r wall user system <"$dir/time"
  local size="-"
  [ -f "$path" ] && [ "$2" != none ] && size=$(stat -c %s "$path")
  awk -v l="$1" -v g="$games" -v w="$wall" -v c="$user" -v k="$system" -v s="$size" 'BEGIN {
    c += k
    printf "  %-10s %12s bytes  %7.2f s  %9.0f games/s  %7.2f s of processor time  %9.0f games/s a core\n",
      l, s, w, g / w, c, g / c }'
  rm -f "$dir/trace."*
}
measure untraced none
measure /dev/null /dev/null
measure plain trace.jsonl
measure zstd trace.jsonl.zst
measure gzip trace.jsonl.gz
