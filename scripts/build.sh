#!/usr/bin/env bash
# Configures and builds one preset: scripts/build.sh PRESET [TARGET...]
# PRESET is default, debug, asan, fuzz, custom or web; with TARGETs only those are built. All
# output goes to standard error.
set -euo pipefail
cd "$(dirname "$0")/.."
exec 1>&2
preset=${1:-default}
shift || true
targets=()
for t in "$@"; do targets+=(--target "$t"); done
# One build of a preset at a time: two at once in the same folder (./scripts/play in two
# terminals, or beside ./scripts/test) would write the same files together. A later one waits.
mkdir -p build
exec 9>"build/.$preset.lock"
if ! flock -n 9; then
  echo "build: another build of $preset is running in this checkout; waiting for it to finish"
  flock 9
fi
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)" "${targets[@]}"
