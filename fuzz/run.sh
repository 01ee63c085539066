#!/usr/bin/env bash
# Runs the fuzz targets for a bounded time each and exits non-zero when one finds a fault:
#   fuzz/run.sh [PRESET]     PRESET: a preset with JUEGOQUIZ_FUZZ on (asan, the default, or fuzz)
#   FUZZ_SECONDS=60          the save-file decoder's time
#   FUZZ_SCENE_SECONDS=30    the scene loader's time
# It prints one line per target. A finding is written to build/PRESET/fuzz/crash-*: copy it
# into fuzz/corpus/ (decoder) or fuzz/escenas/ (scenes) and add it to that code's tests.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-asan}
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)" --target fuzz_decodificar fuzz_semillas fuzz_escena \
  >"build/$preset/fuzz-build.log" 2>&1 || {
  tail -n 40 "build/$preset/fuzz-build.log" >&2
  exit 1
}

salida=build/$preset/fuzz
corpus=$salida/corpus
rm -rf "$corpus"
mkdir -p "$corpus"
"$salida/fuzz_semillas" "$corpus"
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

run_quietly "save-file decoder, ${FUZZ_SECONDS:-60} s" "$salida/decodificar.log" \
  "$salida/fuzz_decodificar" -max_total_time="${FUZZ_SECONDS:-60}" -max_len=32768 \
  -dict=fuzz/nrbf.dict -artifact_prefix="$salida/" -print_final_stats=1 "$corpus"

escenas=$salida/escenas
rm -rf "$escenas"
mkdir -p "$escenas"
cp fuzz/escenas/*.json "$escenas"/
run_quietly "scene loader, ${FUZZ_SCENE_SECONDS:-30} s" "$salida/escena.log" \
  "$salida/fuzz_escena" -max_total_time="${FUZZ_SCENE_SECONDS:-30}" -max_len=8192 \
  -artifact_prefix="$salida/escena-" -print_final_stats=1 "$escenas"
