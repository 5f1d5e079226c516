#!/usr/bin/env bash
# Instructions a game of the simulator on one thread, counted by callgrind (exact and independent
# of the machine's load): the difference between two lengths of run, so start-up does not count.
# Skipped where valgrind is not installed.
set -euo pipefail
sim="$BUILD/luminario-sim"
[ -x "$sim" ] || { echo "missing $sim"; exit 1; }
if ! command -v valgrind >/dev/null; then
  echo "  valgrind is not installed: no instruction counts"
  exit 0
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# Instructions of a run of $1 games with the further options.
count() {
  local games=$1
  shift
  valgrind --tool=callgrind --callgrind-out-file="$out/cg" "$sim" -T 1 --no-progress --assets assets \
    --games "$games" "$@" >/dev/null 2>"$out/log"
  sed -n 's/.*refs: *//p' "$out/log" | tr -d ','
}

per_game() {
  local name=$1 short=$2 long=$3
  shift 3
  local a b
  a=$(count "$short" "$@")
  b=$(count "$long" "$@")
  echo "  $name: $(( (b - a) / (long - short) )) instructions a game"
}

echo "instructions a game, one thread:"
per_game "Speed 2, Skip 7 (defaults)" 2000 12000
per_game "Speed 0, Skip 10" 4000 24000 --speed 0 --skip 10
per_game "Speed 2, Skip 7, player casual" 2000 12000 --player casual
per_game "Speed 2, Skip 7, player expert" 2000 12000 --player expert
