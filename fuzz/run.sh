#!/usr/bin/env bash
# Builds the `fuzz` preset and runs the save-file decoder's fuzzer for a bounded time
# (FUZZ_SECONDS, 60 by default); exits non-zero when it finds a crash. A finding is written to
# build/fuzz/fuzz/crash-*: copy it into fuzz/corpus/ and add it to the decoder's tests.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)" --target fuzz_decodificar fuzz_semillas

salida=build/fuzz/fuzz
corpus=$salida/corpus
rm -rf "$corpus"
mkdir -p "$corpus"
"$salida/fuzz_semillas" "$corpus"
cp tests/persistence/mono/*.dat "$corpus"/
# Earlier findings, kept as regression inputs.
find fuzz/corpus -type f ! -name '.*' -exec cp {} "$corpus"/ \;

# The fuzzers' progress lines go to a log; a run that finds something shows its end.
run_quietly() {
  local log=$1
  shift
  if ! "$@" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "fuzz: $1 found a fault; see $log and the crash file named above" >&2
    return 1
  fi
  grep -E '^(Done|stat::number_of_executed_units|stat::new_units_added)' "$log" || true
}

run_quietly "$salida/decodificar.log" "$salida/fuzz_decodificar" \
  -max_total_time="${FUZZ_SECONDS:-60}" -max_len=32768 \
  -dict=fuzz/nrbf.dict -artifact_prefix="$salida/" -print_final_stats=1 "$corpus"

# The scene loader, from small valid scenes, for a shorter while.
cmake --build --preset fuzz -j "$(nproc)" --target fuzz_escena
escenas=$salida/escenas
rm -rf "$escenas"
mkdir -p "$escenas"
cp fuzz/escenas/*.json "$escenas"/
run_quietly "$salida/escena.log" "$salida/fuzz_escena" \
  -max_total_time="${FUZZ_SCENE_SECONDS:-30}" -max_len=8192 \
  -artifact_prefix="$salida/escena-" -print_final_stats=1 "$escenas"
