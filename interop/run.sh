#!/usr/bin/env bash
# One direction of the interop tests (see interop.cmake):
#   run.sh DIRECTION MONO ASSEMBLY HELPER WORKDIR
# Exits 77 (reported as skipped) when mono or the compiled assembly is missing.
set -euo pipefail
direction=$1 mono=$2 assembly=$3 helper=$4 work=$5

if [ -z "$mono" ] || [ -z "$assembly" ] || [ ! -f "$assembly" ]; then
  echo "interop: mono or mcs is not installed (scripts/setup.sh installs them): skipped"
  exit 77
fi

rm -rf "$work"
mkdir -p "$work"
case $direction in
  mono_files_load)
    "$mono" "$assembly" write "$work" 300 20240607
    "$helper" check-mono "$work"
    ;;
  our_files_load_in_mono)
    "$helper" write "$work" 300 7031
    "$mono" "$assembly" read "$work/read.json" "$work"/*.dat
    "$helper" compare "$work/expected.json" "$work/read.json"
    ;;
  *)
    echo "interop: unknown direction $direction" >&2
    exit 2
    ;;
esac
