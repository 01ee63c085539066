#!/usr/bin/env bash
# run.sh SCRIPT ARGS...: runs one of the browser build's test scripts with Node, in a scratch
# folder of its own (JUEGOQUIZ_SCRATCH). Without Node the test cannot run: it says so and is
# skipped (exit 77), or fails when JUEGOQUIZ_REQUIRE_WEB=1, as ./scripts/test sets it.
set -uo pipefail
node=$(command -v node || command -v nodejs || true)
if [ -z "$node" ]; then
  if [ "${JUEGOQUIZ_REQUIRE_WEB:-}" = 1 ]; then
    echo "FAILED: no node on PATH (install Debian's nodejs; scripts/setup.sh test does)"
    exit 1
  fi
  echo "SKIPPED: no node on PATH (install Debian's nodejs; scripts/setup.sh test does)"
  exit 77
fi
mkdir -p "$JUEGOQUIZ_SCRATCH"
exec "$node" "$@"
