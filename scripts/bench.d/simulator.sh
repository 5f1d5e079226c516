#!/usr/bin/env bash
# The whole simulator program on every core (its one-thread speed is bench_simulator's): a million
# games whose lottery figures must agree with the lottery table within four standard deviations,
# and its peak resident memory, also with the trace written.
set -euo pipefail
sim="$BUILD/luminario-sim"
[ -x "$sim" ] || { echo "missing $sim"; exit 1; }
rss=$(mktemp)
trap 'rm -f "$rss"' EXIT

echo "a million games on $(nproc) threads, the lottery against its table:"
summary=$(/usr/bin/time -f '%M' -o "$rss" "$sim" --games 1000000 --no-progress --assets assets)
echo "$summary" | sed 's/^/  /'
echo "  peak resident memory $(( $(cat "$rss") / 1024 )) MB"
worst=$(echo "$summary" | awk '/ sigma$/ { v = $(NF - 1); if (v < 0) v = -v; if (v > w) w = v } END { print w + 0 }')
if awk -v w="$worst" 'BEGIN { exit !(w < 4) }'; then
  echo "  every role within four standard deviations (worst $worst)"
else
  echo "  a role OUTSIDE four standard deviations ($worst)"
  exit 1
fi

/usr/bin/time -f '%M' -o "$rss" "$sim" --games 200000 --trace /dev/null --no-progress --assets assets >/dev/null
echo "with the trace written, 200000 games: peak resident memory $(( $(cat "$rss") / 1024 )) MB"
