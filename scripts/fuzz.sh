#!/usr/bin/env bash
# Fuzzes the WAV reader's ParseWave and the simulator's summary reader (what `merge` reads) with
# libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer for FUZZ_SECONDS seconds each.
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

mkdir -p "$OUT/corpus" "$OUT/summary-corpus" "$OUT/objects"
FLAGS=(-std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize=vptr -fno-sanitize-recover=undefined -I.)
CCACHE=$(command -v ccache || true)
# Builds fuzzer NAME from its sources, each compiled on its own so that ccache can keep it.
fuzzer() {
  local name=$1 libraries=$2 objects=() source object
  shift 2
  for source in "$@"; do
    object="$OUT/objects/${source//\//_}.o"
    $CCACHE "$CXX" "${FLAGS[@]}" -DLUMINARIO_VERSION='"fuzz"' -c "$source" -o "$object"
    objects+=("$object")
  done
  "$CXX" "${FLAGS[@]}" "${objects[@]}" $libraries -o "$OUT/$name"
}
fuzzer parse_wave_fuzzer "" fuzz/parse_wave_fuzzer.cpp sound/wave.cpp platform/regular_file.cpp
# The summary reader and what merge does with a summary it accepts.
fuzzer read_summary_fuzzer -lcrypto fuzz/read_summary_fuzzer.cpp sim/merge.cpp sim/json_reader.cpp sim/summary.cpp \
  sim/sha256.cpp sim/statistics.cpp sim/confidence.cpp sim/run_figures.cpp sim/trace_writer.cpp sim/shard.cpp \
  command_line/whole_number.cpp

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
