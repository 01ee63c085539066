#!/usr/bin/env bash
# Runs the fuzz targets for a bounded time each and exits non-zero when one finds a fault:
#   fuzz/run.sh [PRESET]     PRESET: a preset with JUEGOQUIZ_FUZZ on (asan, the default, or fuzz)
#   FUZZ_SECONDS=60          the save-file decoder's time
#   FUZZ_SCENE_SECONDS=30    the scene loader's time
# It prints one line per target. A finding is written to build/PRESET/fuzz/crash-*: copy it
# into fuzz/corpus/ (decoder) or fuzz/scenes/ (scenes) and add it to that code's tests.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-asan}
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)" --target fuzz_decoder fuzz_seeds fuzz_scene \
  >"build/$preset/fuzz-build.log" 2>&1 || {
  tail -n 40 "build/$preset/fuzz-build.log" >&2
  exit 1
}

out=build/$preset/fuzz
corpus=$out/corpus
rm -rf "$corpus"
mkdir -p "$corpus"
"$out/fuzz_seeds" "$corpus"
cp tests/persistence/mono/*.dat "$corpus"/
# Earlier findings, kept as regression inputs.
find fuzz/corpus -type f ! -name '.*' -exec cp {} "$corpus"/ \;

# The fuzzers' progress lines go to a log; a run that finds something shows its end.
run_quietly() {
  local what=$1 log=$2
  shift 2
  if ! "$@" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "fuzz: $what: found a fault; see $log and the crash file named above" >&2
    return 1
  fi
  local runs
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  echo "fuzz: $what: ${runs:-?} inputs, no fault"
}

run_quietly "save-file decoder, ${FUZZ_SECONDS:-60} s" "$out/decoder.log" \
  "$out/fuzz_decoder" -max_total_time="${FUZZ_SECONDS:-60}" -max_len=32768 \
  -dict=fuzz/nrbf.dict -artifact_prefix="$out/" -print_final_stats=1 "$corpus"

scenes=$out/scenes
rm -rf "$scenes"
mkdir -p "$scenes"
cp fuzz/scenes/*.json "$scenes"/
run_quietly "scene loader, ${FUZZ_SCENE_SECONDS:-30} s" "$out/scene.log" \
  "$out/fuzz_scene" -max_total_time="${FUZZ_SCENE_SECONDS:-30}" -max_len=8192 \
  -artifact_prefix="$out/scene-" -print_final_stats=1 "$scenes"
