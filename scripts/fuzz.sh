#!/usr/bin/env bash
# Fuzzes the WAV reader's ParseWave and the simulator's summary reader (what `merge` reads) with
# libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer for FUZZ_SECONDS seconds each. The
# fuzzers are built by CMake in build-fuzz, from the same libraries as the programs.
# Usage: FUZZ_SECONDS=600 bash scripts/fuzz.sh   (from the project's root; `make fuzz` does this)
set -euo pipefail
cd "$(dirname "$0")/.."

FUZZ_SECONDS=${FUZZ_SECONDS:-60}
OUT=build-fuzz
CXX=${FUZZ_CXX:-}
if [ -z "$CXX" ]; then
  CXX=$(command -v clang++ || ls /usr/bin/clang++-* 2>/dev/null | sort -V | tail -1 || true)
fi
if [ -z "$CXX" ]; then
  bash scripts/install-deps.sh --fuzzing  # clang, for libFuzzer
  CXX=$(command -v clang++ || ls /usr/bin/clang++-* | sort -V | tail -1)
fi

LAUNCHER=()
if command -v ccache >/dev/null; then LAUNCHER=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S . -B "$OUT" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMINARIO_FUZZ=ON -DCMAKE_CXX_COMPILER="$CXX" \
  "${LAUNCHER[@]}" >/dev/null
cmake --build "$OUT" -j "${JOBS:-$(nproc)}" --target parse_wave_fuzzer read_summary_fuzzer
mkdir -p "$OUT/corpus" "$OUT/summary-corpus"

# Seeds: a usual file, one with a chunk between "fmt " and "data", one with "data" first.
seed() { printf "$2" > "$OUT/corpus/$1"; }
fmt='fmt \x10\x00\x00\x00\x01\x00\x01\x00\x22\x56\x00\x00\x22\x56\x00\x00\x01\x00\x08\x00'
seed usual.wav "RIFF\x2c\x00\x00\x00WAVE${fmt}data\x08\x00\x00\x00\x80\x90\xa0\xb0\xc0\xb0\xa0\x90"
seed extra_chunk.wav "RIFF\x36\x00\x00\x00WAVE${fmt}LIST\x03\x00\x00\x00abc\x00data\x04\x00\x00\x00\x80\x90\xa0\xb0"
seed data_first.wav "RIFF\x2c\x00\x00\x00WAVEdata\x04\x00\x00\x00\x80\x90\xa0\xb0${fmt}"
# A summary's seed: one the simulator of the build folder BUILD prints, when it has been built;
# else a bare object.
SIM="${BUILD:-build}/luminario-sim"
if [ -x "$SIM" ]; then
  "$SIM" --no-progress --games 3000 --json > "$OUT/summary-corpus/games.json"
else
  printf '{"version":"1.06","build":"1.06-0","settings":{},"games":0}' > "$OUT/summary-corpus/bare.json"
fi

echo "Fuzzing ParseWave for ${FUZZ_SECONDS} s"
"$OUT/parse_wave_fuzzer" -max_total_time="$FUZZ_SECONDS" -max_len=4096 -print_final_stats=1 \
  -artifact_prefix="$OUT/" "$OUT/corpus"
echo "Fuzzing the summary reader for ${FUZZ_SECONDS} s"
"$OUT/read_summary_fuzzer" -max_total_time="$FUZZ_SECONDS" -max_len=65536 -print_final_stats=1 \
  -artifact_prefix="$OUT/summary-" "$OUT/summary-corpus"
