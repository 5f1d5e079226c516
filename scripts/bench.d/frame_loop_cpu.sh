#!/usr/bin/env bash
# The frame loop in the real SDL window (under Xvfb when there is no display): processor time
# per second of play and the frame periods, at Speed 2 and Speed 0.
set -euo pipefail
program="$BUILD/bench_frame_loop_cpu"
[ -x "$program" ] || { echo "missing $program"; exit 1; }
if [ -n "${DISPLAY:-}" ]; then
  SDL_AUDIODRIVER=dummy "$program" --backend sdl --speed 2 --speed 0
else
  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1024x768x24" "$program" --backend sdl --speed 2 --speed 0
fi
