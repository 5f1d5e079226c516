#!/usr/bin/env bash
# The whole simulator program on every core (its one-thread speed is bench_simulator's): a million
# games whose lottery figures must agree with the lottery table within four standard deviations,
# and its peak resident memory, also with the trace written.
set -euo pipefail
sim="$BUILD/luminario-sim"
[ -x "$sim" ] || { echo "missing $sim"; exit 1; }

echo "a million games on $(nproc) threads, lottery against its table:"
json=$(/usr/bin/time -f '%M' -o /tmp/luminario-sim-rss.$$ "$sim" --games 1000000 --json --no-progress --assets assets)
rss=$(cat /tmp/luminario-sim-rss.$$)
python3 - "$json" "$rss" <<'PY'
import json, sys
s = json.loads(sys.argv[1])
worst = 0.0
for role, r in s["lottery"]["roles"].items():
    worst = max(worst, abs(r["sigmas"]))
    print(f"  {role:7s} {r['drawn']:8d} of {s['lottery']['games']} games: 1/{1/r['rate'] if r['rate'] else 0:7.2f}"
          f" against 1/{1/r['table']:7.2f}, {r['sigmas']:+.2f} sigma")
print(f"  payout rate {s['payout_rate']:.4f}; BIG 1 in {s['big']['odds']}, REG 1 in {s['reg']['odds']} ordinary games")
print(f"  {s['games_per_second']:.0f} games/s on {s['threads']} threads, {s['games_per_cpu_second']:.0f} a core;"
      f" peak resident memory {int(sys.argv[2]) / 1024:.1f} MB")
print("  within four standard deviations" if worst < 4 else "  OUTSIDE four standard deviations")
sys.exit(0 if worst < 4 else 1)
PY
/usr/bin/time -f '%M' -o /tmp/luminario-sim-rss.$$ \
  "$sim" --games 200000 --trace /dev/null --no-progress --assets assets >/dev/null
echo "  with the trace written, 200000 games: peak resident memory $(( $(cat /tmp/luminario-sim-rss.$$) / 1024 )) MB"
rm -f /tmp/luminario-sim-rss.$$
