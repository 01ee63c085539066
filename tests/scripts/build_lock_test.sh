#!/usr/bin/env bash
# build_lock_test.sh SOURCE_DIR SCRATCH: scripts/build.sh waits while another build of the same
# preset holds the checkout's build lock, says so, and goes on once it is released. The preset
# is one that does not exist, so that what follows the lock fails at once and builds nothing.
set -euo pipefail
source_dir=$1
scratch=$2
rm -rf "$scratch"
mkdir -p "$scratch"
fail() {
  echo "FAIL: $*"
  echo "--- build.sh said:"
  cat "$scratch/err"
  exit 1
}

cd "$source_dir"
preset=lock-test-$$
lock=build/.$preset.lock
trap 'rm -f "$lock"' EXIT
mkdir -p build
exec 8>"$lock"
flock 8
scripts/build.sh "$preset" 2>"$scratch/err" &
build=$!
for _ in $(seq 200); do
  grep -q "waiting" "$scratch/err" && break
  sleep 0.05
done
grep -q "another build of $preset is running in this checkout; waiting" "$scratch/err" ||
  fail "no word that it waits"
sleep 0.3
kill -0 "$build" 2>/dev/null || fail "it went on while the lock was held"

flock -u 8
exec 8>&-
if wait "$build"; then fail "an unknown preset built"; fi
# CMake's own words for the unknown preset: the waiting line names the preset as well.
grep -q "No such preset.*\"$preset\"" "$scratch/err" ||
  fail "it did not go on to configure once the lock was free"
echo "PASS"
