#!/usr/bin/env bash
# What the windowed game costs while the player does nothing: CPU time of the game's process,
# as a share of one core, over a few seconds under Xvfb, in two states:
#   menu:     the main menu, just started;
#   minigame: the minigame open (a save with one lost star, then the menu's "Recuperar
#             estrellas" pressed through --press, the measurement option).
# Each state waits a moment first, so that start-up and the screen change are not counted; the
# share is (utime + stime) from /proc/PID/stat over the wall time between two readings.
#
#   bench/idle.sh [SECONDS] [GAME]   (default 5 s, build/default's juegoquiz; needs xvfb)
#
# Budgets: at most 2% of one core at the menu, at most 25% in the minigame.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-5}
game=${2:-build/default/app/juegoquiz/juegoquiz}
settle=2
if [ -z "${JUEGOQUIZ_IDLE_UNDER_XVFB:-}" ]; then
  command -v xvfb-run >/dev/null || { echo "idle.sh: xvfb-run is missing (apt-get install xvfb)" >&2; exit 1; }
  [ -x "$game" ] || scripts/build.sh default juegoquiz >/dev/null
  JUEGOQUIZ_IDLE_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 1080x1920x24" "$0" "$seconds" "$game"
fi

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
ticks=$(getconf CLK_TCK)

cpu_ticks() {  # utime + stime of PID: fields 14 and 15, counted after the ") " that ends the name
  local stat
  stat=$(cat "/proc/$1/stat")
  awk '{print $12 + $13}' <<<"${stat##*) }"
}

measure() {  # measure NAME FOLDER ARGS...: one line "NAME  P% of one core"
  local name=$1 folder=$2
  shift 2
  SDL_AUDIODRIVER=dummy "$game" --data-dir "$folder" "$@" >/dev/null 2>"$data/$name.err" &
  local pid=$!
  sleep "$settle"
  kill -0 "$pid" 2>/dev/null || { echo "idle.sh: the game ended early: $(cat "$data/$name.err")" >&2; exit 1; }
  local t0 w0 t1 w1
  t0=$(cpu_ticks "$pid")
  w0=$(date +%s%N)
  sleep "$seconds"
  t1=$(cpu_ticks "$pid")
  w1=$(date +%s%N)
  kill -TERM "$pid"
  wait "$pid" || true
  printf '%-10s %6.1f%% of one core\n' "$name" \
    "$(echo "($t1 - $t0) / $ticks * 100 / (($w1 - $w0) / 1000000000)" | bc -l)"
}

measure menu "$data/menu"

# One wrong answer through the driver: a lost star, so the menu's button opens the minigame.
printf '%s\n' "call GameManager GameManager Respuesta 1in" "quit" |
  "$game" --headless --data-dir "$data/minigame" >/dev/null
measure minigame "$data/minigame" --press BotonRecuperarEstrellas
