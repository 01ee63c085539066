#!/usr/bin/env bash
# Start-up and peak memory of the windowed game against the bare SDL2 + SDL2_ttf program
# (bench/bare_sdl.cpp), both measured the same way: from process start to the first frame
# presented, under the same X server, N runs each, medians reported.
#
#   bench/startup.sh [RUNS]        (default 15; needs xvfb and GNU time: apt-get install xvfb time)
#
# Targets: the game within 1.3x the bare program's time and within 20 MB of its peak memory.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-15}
build=build/default
for tool in Xvfb /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "startup.sh: $tool is missing (apt-get install xvfb time)" >&2; exit 1; }
done
[ -x $build/bench/bare_sdl ] && [ -x $build/app/juegoquiz/juegoquiz ] || scripts/build.sh default >/dev/null

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1080x1920x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
sleep 1
data=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null; rm -rf "$data"' EXIT

measure() {  # prints "seconds kilobytes" per run
  for _ in $(seq "$runs"); do
    DISPLAY=$display SDL_AUDIODRIVER=dummy /usr/bin/time -f "%e %M" "$@" 2>&1 >/dev/null | tail -1
  done
}
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

bare=$(measure $build/bench/bare_sdl)
game=$(measure $build/app/juegoquiz/juegoquiz --data-dir "$data" --quit-after-frames 1)
bt=$(echo "$bare" | cut -d' ' -f1 | median); bm=$(echo "$bare" | cut -d' ' -f2 | median)
gt=$(echo "$game" | cut -d' ' -f1 | median); gm=$(echo "$game" | cut -d' ' -f2 | median)
printf 'bare_sdl   %6.3f s  %7.1f MB\n' "$bt" "$(echo "$bm/1024" | bc -l)"
printf 'juegoquiz  %6.3f s  %7.1f MB\n' "$gt" "$(echo "$gm/1024" | bc -l)"
printf 'ratio      %6.2f x  %+7.1f MB\n' "$(echo "$gt/$bt" | bc -l 2>/dev/null || echo 0)" \
  "$(echo "($gm-$bm)/1024" | bc -l)"
