#!/usr/bin/env bash
# Start-up and peak memory of the windowed game against the bare SDL2 program
# (bench/bare_sdl.cpp), both measured the same way under the same X server, N runs each,
# medians reported:
#   to first frame: from just before the process is started to the moment the program has
#                   presented its first frame (each prints it when JUEGOQUIZ_FIRST_FRAME_CLOCK
#                   is set), so teardown does not count;
#   whole process:  wall time of the whole run, teardown included (GNU time);
#   peak memory:    maximum resident set size (GNU time).
#
#   bench/startup.sh [RUNS]        (default 15; needs xvfb and GNU time: apt-get install xvfb time)
#
# Targets: the game within 1.3x the bare program's time and within 20 MB of its peak memory.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-15}
build=build/default
for tool in Xvfb /usr/bin/time bc; do
  command -v "$tool" >/dev/null || { echo "startup.sh: $tool is missing (apt-get install xvfb time bc)" >&2; exit 1; }
done
[ -x $build/bench/bare_sdl ] && [ -x $build/app/juegoquiz/juegoquiz ] || scripts/build.sh default >/dev/null

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1080x1920x24 >/dev/null 2>&1 &
xvfb=$!
data=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null; rm -rf "$data"' EXIT
sleep 1

measure() {  # prints "first-frame-seconds whole-seconds kilobytes" per run
  for _ in $(seq "$runs"); do
    local start out first
    start=$(date +%s%N)
    out=$(DISPLAY=$display SDL_AUDIODRIVER=dummy JUEGOQUIZ_FIRST_FRAME_CLOCK=1 \
      /usr/bin/time -f "time %e %M" "$@" 2>&1 >/dev/null)
    first=$(echo "$out" | awk '/^first-frame/ {print $2}')
    echo "$(echo "($first - $start) / 1000000000" | bc -l) $(echo "$out" | awk '/^time/ {print $2, $3}')"
  done
}
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
column() { echo "$1" | cut -d' ' -f"$2" | median; }

bare=$(measure $build/bench/bare_sdl)
game=$(measure $build/app/juegoquiz/juegoquiz --data-dir "$data" --quit-after-frames 1)
printf '%-10s %16s %16s %12s\n' "" "to first frame" "whole process" "peak memory"
for row in bare game; do
  values=${!row}
  printf '%-10s %14.3f s %14.3f s %9.1f MB\n' "$row" "$(column "$values" 1)" "$(column "$values" 2)" \
    "$(echo "$(column "$values" 3) / 1024" | bc -l)"
done
printf '%-10s %14.2f x %14.2f x %+9.1f MB\n' "game/bare" \
  "$(echo "$(column "$game" 1) / $(column "$bare" 1)" | bc -l)" \
  "$(echo "$(column "$game" 2) / $(column "$bare" 2)" | bc -l)" \
  "$(echo "($(column "$game" 3) - $(column "$bare" 3)) / 1024" | bc -l)"
