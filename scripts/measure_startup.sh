#!/usr/bin/env bash
# Measures the game in a real window under Xvfb: the time from start to the first painted window,
# and the resident memory of the running game. Usage: scripts/measure_startup.sh [build-dir] [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-5}
game=$PWD/$build/luminario
[ -x "$game" ] || { echo "no $game: build first (make build)" >&2; exit 1; }
[ -f assets/g01.bmp ] || { echo "no assets/g01.bmp: build first (make build)" >&2; exit 1; }
for tool in Xvfb xdotool import; do
  command -v $tool >/dev/null || { echo "needs $tool (xvfb, xdotool, imagemagick)" >&2; exit 1; }
done

display=":$((200 + $$ % 500))"
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
export DISPLAY=$display SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
for _ in $(seq 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.05; done

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

for run in $(seq "$runs"); do
  start=$(now_ms)
  (cd assets && exec "$game" >/dev/null 2>&1) &
  game_pid=$!
  window=""
  for _ in $(seq 2000); do
    window=$(xdotool search --onlyvisible --name 'Ver\.1\.06' 2>/dev/null | head -1 || true)
    [ -n "$window" ] && break
    sleep 0.005
  done
  shown=$(now_ms)
  # Painted: the middle of the reel window is no longer the black of a fresh window.
  for _ in $(seq 400); do
    pixel=$(import -window "$window" -format '%[hex:p{60,160}]' info: 2>/dev/null || true)
    [ -n "$pixel" ] && [ "$pixel" != "000000" ] && break
    sleep 0.005
  done
  painted=$(now_ms)
  sleep 1
  # CPU time in clock ticks (usually 100 a second) over 5 s of the game sitting idle.
  ticks() { awk '{print $14 + $15}' "/proc/$game_pid/stat"; }
  cpu_start=$(ticks)
  sleep 5
  cpu_idle=$(( $(ticks) - cpu_start ))
  rss=$(awk '/VmRSS/ {print $2}' "/proc/$game_pid/status")
  hwm=$(awk '/VmHWM/ {print $2}' "/proc/$game_pid/status")
  hz=$(getconf CLK_TCK)
  echo "run $run: window shown after $((shown - start)) ms, painted after $((painted - start)) ms;" \
       "resident $((rss / 1024)) MiB (peak $((hwm / 1024)) MiB);" \
       "CPU while idle: $((cpu_idle * 1000 / hz)) ms in 5 s"
  kill "$game_pid"
  wait "$game_pid" 2>/dev/null || true
  game_pid=""
done
