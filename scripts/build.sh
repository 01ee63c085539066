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
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)" "${targets[@]}"
