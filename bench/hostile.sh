#!/usr/bin/env bash
# What the scenes of bench/hostile_scenes.mjs cost: each one checked, then drawn once by the
# driver (a screenshot at the canvas's size) and for 30 frames by the window under Xvfb
# (1080 x 1920), with /usr/bin/time -v. One line per run: the case, where it ran, wall-clock
# seconds, peak resident memory and how it ended. Every scene the checker accepts should draw
# its frame within 2 s and 1 GB in both, and none should end the window by a signal.
#
#   bench/hostile.sh [CASE...]      (default: every case; GAME=path to another juegoquiz)
#   HOSTILE_SECONDS=300             a run taking longer is killed (and reported so)
#   HOSTILE_MEMORY_GB=12            each run's address space, so that no run can take the
#                                   machine (a run that needs more ends by SIGABRT or SIGSEGV)
#   HOSTILE_WHERE="driver window"   where to play each case
set -uo pipefail
cd "$(dirname "$0")/.."
game=$(realpath "${GAME:-build/default/app/juegoquiz/juegoquiz}")
seconds=${HOSTILE_SECONDS:-300}
memory=$((${HOSTILE_MEMORY_GB:-12} * 1024 * 1024))
command -v xvfb-run >/dev/null || { echo "hostile.sh: xvfb-run is missing" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
node bench/hostile_scenes.mjs "$work/scenes"
cases=("$@")
if [ ${#cases[@]} -eq 0 ]; then
  for f in "$work"/scenes/*.json; do cases+=("$(basename "$f" .json)"); done
fi

report() {  # report CASE WHERE TIMEFILE
  local wall peak ended
  wall=$(sed -n 's/^\tElapsed (wall clock) time (h:mm:ss or m:ss): //p' "$3" 2>/dev/null)
  peak=$(sed -n 's/^\tMaximum resident set size (kbytes): //p' "$3" 2>/dev/null)
  ended=$(sed -n 's/^Command \(terminated by signal [0-9]*\).*/\1/p;s/^Command exited with non-zero status \([0-9]*\)/exit \1/p' "$3" 2>/dev/null)
  # timeout (in the foreground, so that it outlives the game and /usr/bin/time counts the
  # game's memory) kills the game and exits with 137.
  [ "$ended" = "exit 137" ] && ended="killed after ${seconds} s"
  printf '%-24s %-7s %10s %9s MB  %s\n' "$1" "$2" "${wall:-?}" "$(( ${peak:-0} / 1024 ))" \
    "${ended:-exit 0}"
}

printf '%-24s %-7s %10s %12s  %s\n' case where 'wall time' 'peak memory' ended
where=" ${HOSTILE_WHERE:-driver window} "
for name in "${cases[@]}"; do
  scene=$work/scenes/$name.json
  run=$work/run-$name
  mkdir -p "$run/data" "$run/window"
  if ! "$game" --check-scene "$scene" >"$run/check" 2>&1; then
    printf '%-24s %-7s %s\n' "$name" check "refused: $(head -c 300 "$run/check")"
    continue
  fi
  if [[ $where == *" driver "* ]]; then
    (
      cd "$run" && ulimit -v "$memory" &&
        /usr/bin/time -v -o "$run/time-driver" timeout --foreground -s KILL "$seconds" \
          "$game" --headless --data-dir "$run/data" --scene "$scene" \
          --script "$work/scenes/$name.txt" >"$run/out" 2>"$run/err"
    )
    report "$name" driver "$run/time-driver"
    [ -s "$run/err" ] && sed 's/^/    driver: /' "$run/err" | sort | uniq -c | head -n 3
  fi
  if [[ $where == *" window "* ]]; then
    presses=()
    while read -r command arg; do
      [ "$command" = press ] && presses+=(--press "$arg")
    done <"$work/scenes/$name.txt"
    (
      ulimit -v "$memory" &&
        SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1080x1920x24" \
          /usr/bin/time -v -o "$run/time-window" timeout --foreground -s KILL "$seconds" \
          "$game" --scene "$scene" --quit-after-frames 30 --data-dir "$run/window" \
          ${presses[@]+"${presses[@]}"} >"$run/wout" 2>"$run/werr"
    )
    report "$name" window "$run/time-window"
    [ -s "$run/werr" ] && sed 's/^/    window: /' "$run/werr" | sort | uniq -c | head -n 3
  fi
done
