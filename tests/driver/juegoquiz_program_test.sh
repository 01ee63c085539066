#!/usr/bin/env bash
# The game program as a user or another program runs it: juegoquiz_program_test.sh CASE GAME SCENE WORKDIR
# GAME is the juegoquiz binary, SCENE the generated JuegoQuiz.json. Each CASE is one CTest test.
set -uo pipefail
case_name=$1 game=$2 scene=$3 work=$4
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# exactly one line of at most 300 bytes
one_short_line() { [ "$(wc -l <"$1")" -eq 1 ] && [ "$(wc -c <"$1")" -le 300 ]; }
# As root, a user who cannot write everywhere: permissions and the password database then mean
# what they mean for a player.
if [ "$(id -u)" -eq 0 ]; then
  as_player() { setpriv --reuid=65534 --regid=65534 --clear-groups "$@"; }
else
  as_player() { "$@"; }
fi
headless_window() { SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$@"; }
# The cases that play as another user need a checkout that user can reach: one under /root
# (mode 700) is not, so they are skipped there, saying why.
player_can_run() {
  as_player test -x "$game" && return 0
  echo "skip: the player (nobody) cannot reach $game (a checkout under a private home?)"
  exit 77
}

case $case_name in
  script)
    # A script file: two answers through their buttons, a dump, and the save file on disk.
    cat >play.txt <<'SCRIPT'
# open band 0 and answer question 1 right (its right answer is whatever the scene says)
tap BotonJugar
tap BotonDificultadPrincipiante
tap Pregunta1
call GameManager GameManager Respuesta 1co
dump
quit
SCRIPT
    "$game" --headless --script play.txt --data-dir data >out.txt 2>err.txt || fail "exited $?: $(cat err.txt)"
    [ "$(wc -l <out.txt)" -eq 1 ] || fail "expected one dump line, got $(wc -l <out.txt)"
    grep -q '"EstrellasGanadas":1' out.txt || fail "the answer did not count: $(head -c 300 out.txt)"
    grep -q '"saves":1' out.txt || fail "one save expected"
    [ -s data/datos.dat ] || fail "no save file in the data folder"
    ;;
  pipe)
    # Standard input, one command a line, answered as it comes.
    printf 'frames 3\nhit BotonJugar\n' | "$game" --headless --data-dir data >out.txt 2>err.txt ||
      fail "exited $?: $(cat err.txt)"
    grep -qx '{"receiver":"BotonJugar"}' out.txt || fail "hit printed $(cat out.txt)"
    ;;
  bad_line)
    # A bad line stops the run with exit 2, names the line, and keeps the save as it was.
    printf 'call GameManager GameManager Respuesta 2co\nfrobnicate\ncall GameManager GameManager Respuesta 3co\n' >bad.txt
    "$game" --headless --script bad.txt --data-dir data >out.txt 2>err.txt
    code=$?
    [ "$code" -eq 2 ] || fail "exited $code, not 2"
    grep -qF 'bad.txt:2: unknown command "frobnicate"' err.txt || fail "said $(cat err.txt)"
    printf 'dump\n' | "$game" --headless --data-dir data >again.txt 2>/dev/null
    grep -q '"Pregunta2CorrectaIncorrecta":"co"' again.txt || fail "the save before the bad line is gone"
    grep -q '"Pregunta3CorrectaIncorrecta":""' again.txt || fail "a line after the bad one ran"
    ;;
  check_scene)
    "$game" --check-scene "$scene" >out.txt 2>err.txt || fail "the shipped scene does not check: $(cat err.txt)"
    sed 's/"TextVecesTocado"/"TextVecesTocadx"/' "$scene" >broken.json
    "$game" --check-scene broken.json >out.txt 2>err.txt
    code=$?
    [ "$code" -eq 1 ] || fail "a broken scene exited $code, not 1"
    [ "$(wc -l <err.txt)" -eq 1 ] || fail "expected one line, got: $(cat err.txt)"
    grep -qF 'broken.json: ' err.txt || fail "the message does not name the file: $(cat err.txt)"
    "$game" --headless --scene broken.json --data-dir data </dev/null >out.txt 2>err.txt
    [ $? -eq 1 ] || fail "playing a broken scene must exit 1"
    ;;
  no_display)
    # Without a display the window says so in one line and exits non-zero.
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$game" --data-dir data >out.txt 2>err.txt
    code=$?
    [ "$code" -ne 0 ] || fail "exited 0 without a display"
    [ "$(wc -l <err.txt)" -eq 1 ] || fail "expected one line, got: $(cat err.txt)"
    grep -q 'no display' err.txt || fail "said $(cat err.txt)"
    ;;
  two_instances)
    # A second game on a folder does not start, whichever front end either is; the first keeps
    # the folder across restarts and loses it only when it ends, even killed.
    coproc FIRST { exec "$game" --headless --data-dir data 2>first.txt; }
    first=$FIRST_PID
    echo 'dump saves' >&"${FIRST[1]}"
    read -r -t 30 line <&"${FIRST[0]}" || fail "the first game did not answer"
    second() {  # second FOLDER: a second game on FOLDER, as the rest of the arguments start it
      local folder=$1
      shift
      "$@" --data-dir "$folder" </dev/null >out.txt 2>err.txt
      code=$?
      [ "$code" -eq 3 ] || fail "$* exited $code, not 3: $(cat err.txt)"
      grep -qxF "juegoquiz: $folder is already open in another JuegoQuiz (pid $first)" err.txt ||
        fail "$* said: $(cat err.txt)"
      one_short_line err.txt || fail "$* said more than one line: $(cat err.txt)"
    }
    second data "$game" --headless
    second ./data/ "$game" --headless
    second data headless_window "$game" --quit-after-frames 1
    # No frame limit: a message box would wait for a click, but never on the invisible driver.
    second data headless_window timeout 30 "$game"
    printf 'restart\ndump frame\n' >&"${FIRST[1]}"
    read -r -t 30 line <&"${FIRST[0]}" || fail "the first game did not restart"
    second data "$game" --headless
    kill -KILL "$first"
    wait "$first" 2>/dev/null
    printf 'quit\n' | "$game" --headless --data-dir data >out.txt 2>err.txt ||
      fail "the lock outlived its game: $(cat err.txt)"
    ;;
  data_folder_unusable)
    # The driver stops with one line naming the folder and the reason, exit 1, no abort.
    touch fichero
    long="$PWD/$(head -c 5000 /dev/zero | tr '\0' a)"
    mkdir -p solo_lectura && chmod 555 solo_lectura
    check() {  # check FOLDER REASON
      as_player "$game" --headless --data-dir "$1" </dev/null >out.txt 2>err.txt
      code=$?
      [ "$code" -eq 1 ] || fail "$1: exited $code, not 1: $(head -c 300 err.txt)"
      one_short_line err.txt || fail "$1: not one short line: $(head -c 300 err.txt)"
      grep -qF "juegoquiz: cannot use the data folder " err.txt || fail "$1: said $(head -c 300 err.txt)"
      grep -qF "$2" err.txt || fail "$1: no reason \"$2\" in: $(head -c 300 err.txt)"
    }
    check fichero/datos "fichero/datos: Not a directory"
    check "$long" ": File name too long"
    check /proc/juegoquiz "/proc/juegoquiz: "
    check solo_lectura/datos "solo_lectura/datos: Permission denied"
    check solo_lectura "solo_lectura: cannot open juegoquiz.lock: Permission denied"
    # The window plays on without saving, and says so.
    headless_window "$game" --data-dir fichero/datos --quit-after-frames 3 >out.txt 2>err.txt ||
      fail "the window did not play on: $(cat err.txt)"
    grep -qxF "juegoquiz: cannot use the data folder fichero/datos: Not a directory; playing without saving" err.txt ||
      fail "the window said: $(cat err.txt)"
    chmod 755 solo_lectura
    ;;
  no_home)
    # No HOME and no XDG_DATA_HOME: the save goes to the account's home from the password
    # database, never to ./.local/share/juegoquiz under wherever the game was started. The
    # player here is nobody, whose home (/nonexistent) cannot be made: refused, naming it.
    [ "$(id -u)" -eq 0 ] || { echo "skip: needs root to play as nobody"; exit 77; }
    mkdir -p start && chmod 777 start && cd start || exit 1
    player_can_run
    as_player env -u HOME -u XDG_DATA_HOME "$game" --headless </dev/null >../out.txt 2>../err.txt
    code=$?
    cd ..
    [ ! -e start/.local ] || fail "the save went under the current folder"
    [ "$code" -eq 1 ] || fail "exited $code, not 1: $(cat err.txt)"
    grep -qF "cannot use the data folder /nonexistent/.local/share/juegoquiz: " err.txt ||
      fail "said $(cat err.txt)"
    # A relative XDG_DATA_HOME is ignored, as the XDG base-directory rules say: HOME's folder is used.
    printf 'quit\n' | env HOME="$PWD/casa" XDG_DATA_HOME=relativo "$game" --headless >out.txt 2>err.txt ||
      fail "exited $?: $(cat err.txt)"
    [ ! -e relativo ] || fail "a relative XDG_DATA_HOME was used"
    [ -f casa/.local/share/juegoquiz/juegoquiz.lock ] || fail "HOME's data folder was not used"
    ;;
  script_and_scene_files)
    # A folder as the script is an error, not an empty run; a FIFO is a way to drive the game.
    mkdir carpeta
    "$game" --headless --script carpeta --data-dir data >out.txt 2>err.txt
    code=$?
    [ "$code" -eq 1 ] || fail "a folder as the script exited $code, not 1"
    grep -qxF "juegoquiz: carpeta: cannot be read: is a folder" err.txt || fail "said $(cat err.txt)"
    mkfifo tubo
    printf 'hit BotonJugar\n' >tubo &
    timeout 30 "$game" --headless --script tubo --data-dir data >out.txt 2>err.txt ||
      fail "a FIFO script exited $?: $(cat err.txt)"
    grep -qx '{"receiver":"BotonJugar"}' out.txt || fail "the FIFO script printed $(cat out.txt)"
    wait
    # A scene must be a regular file, opened without waiting for a writer.
    mkfifo escena
    for args in "--check-scene escena" "--headless --scene escena --data-dir data"; do
      timeout 30 "$game" $args </dev/null >out.txt 2>err.txt
      code=$?
      [ "$code" -eq 1 ] || fail "$args: exited $code, not 1"
      grep -qxF "juegoquiz: escena: cannot be read: is not a regular file (a FIFO)" err.txt ||
        fail "$args: said $(cat err.txt)"
    done
    # Nor is a scene read beyond its bound (a sparse file: no disk is used).
    truncate -s 40M grande.json
    "$game" --check-scene grande.json >out.txt 2>err.txt
    code=$?
    [ "$code" -eq 1 ] || fail "a 40 MB scene exited $code, not 1"
    grep -qxF "juegoquiz: grande.json: cannot be read: is larger than 33554432 bytes" err.txt ||
      fail "a 40 MB scene: $(cat err.txt)"
    ;;
  command_line)
    # Every parse error exits 2 in one short line; --help and --version exit 0.
    usage() {  # usage ARGS...: a bad command line
      headless_window timeout 30 "$game" "$@" </dev/null >out.txt 2>err.txt
      code=$?
      [ "$code" -eq 2 ] || fail "$*: exited $code, not 2: $(head -c 300 err.txt)"
      one_short_line err.txt || fail "$*: not one short line: $(head -c 400 err.txt)"
    }
    usage --bogus
    usage --check-scene ''
    usage --scene ''
    usage --data-dir ''
    usage --headless --script ''
    usage --quit-after-frames 0
    usage --quit-after-frames 99999999999999999999
    usage --quit-after-frames abc
    usage --script x.txt
    usage --headless --mute
    usage --headless --press BotonJugar
    usage --press ''
    usage --press NoSuchObject --data-dir data
    grep -qF -- '--press "NoSuchObject": the scene has no such object' err.txt ||
      fail "--press of a name the scene lacks said: $(cat err.txt)"
    usage "$(printf 'a\rb\vc')"
    usage "$(head -c 100000 /dev/zero | tr '\0' x)"
    grep -qF "not in range 1 to 1000000" <(headless_window "$game" --quit-after-frames 0 2>&1) ||
      fail "the range is not the documented one"
    "$game" --help >out.txt 2>err.txt || fail "--help exited $?"
    grep -qF -- "--quit-after-frames N" out.txt || fail "--help: $(head -c 300 out.txt)"
    grep -qF -- "--mute" out.txt || fail "--help does not list --mute"
    grep -qF -- "--press NAME" out.txt || fail "--help does not list --press"
    grep -qF "Exit codes:" out.txt || fail "--help does not list the exit codes"
    "$game" --version >out.txt 2>err.txt || fail "--version exited $?"
    ;;
  window_settings)
    # The window keeps its place and sound in ajustes.ini beside the save; --mute starts muted.
    headless_window "$game" --data-dir data --mute --quit-after-frames 3 >out.txt 2>err.txt ||
      fail "the window did not run: $(cat err.txt)"
    grep -qx 'muted=1' data/ajustes.ini || fail "ajustes.ini: $(cat data/ajustes.ini 2>&1)"
    grep -q '^width=[0-9]' data/ajustes.ini || fail "no size kept: $(cat data/ajustes.ini)"
    # A damaged file is ignored with one line, then written anew; nothing else appears.
    printf 'width=99999999999\n' >data/ajustes.ini
    headless_window "$game" --data-dir data --quit-after-frames 3 >out.txt 2>err.txt ||
      fail "a damaged file stopped the window: $(cat err.txt)"
    [ "$(grep -c "ignoring the window's settings" err.txt)" -eq 1 ] || fail "said: $(cat err.txt)"
    grep -qx 'muted=0' data/ajustes.ini || fail "not written anew: $(cat data/ajustes.ini)"
    [ "$(ls data | sort | tr '\n' ' ')" = "ajustes.ini juegoquiz.lock " ] ||
      fail "the folder holds: $(ls data)"
    # The driver never touches it.
    printf 'frames 3\nquit\n' | "$game" --headless --data-dir driver >out.txt 2>err.txt
    [ ! -e driver/ajustes.ini ] || fail "the driver wrote ajustes.ini"
    # A folder the game cannot own: read, never written.
    mkdir -p nolock && printf 'muted=1\n' >nolock/ajustes.ini && chmod 555 nolock
    player_can_run
    as_player env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$game" --data-dir nolock \
      --quit-after-frames 3 >out.txt 2>err.txt || fail "the window did not play on: $(cat err.txt)"
    [ "$(cat nolock/ajustes.ini)" = "muted=1" ] || fail "written in a folder it does not hold"
    chmod 755 nolock
    ;;
  bounds)
    # Arguments beyond the documented ranges are bad lines, at once.
    for line in 'frames 99999999999999' 'wait 1e300' 'tapxy 1e300 -1e300'; do
      printf '%s\ndump\n' "$line" | timeout 30 "$game" --headless --data-dir data >out.txt 2>err.txt
      code=$?
      [ "$code" -eq 2 ] || fail "$line: exited $code, not 2"
      [ ! -s out.txt ] || fail "$line: ran on"
      grep -qF "<stdin>:1: ${line%% *}: " err.txt || fail "$line: said $(cat err.txt)"
    done
    # A 100 MB line is a bad line with a short message, read no further than the bound.
    head -c 100000000 /dev/zero | tr '\0' a | "$game" --headless --data-dir data >out.txt 2>err.txt
    code=$?
    [ "$code" -eq 2 ] || fail "a 100 MB line exited $code, not 2"
    one_short_line err.txt || fail "a 100 MB line gave $(wc -c <err.txt) bytes of message"
    grep -qF "<stdin>:1: the line is longer than 65536 bytes" err.txt || fail "said $(head -c 300 err.txt)"
    ;;
  output_lost)
    # The driver's answers, the version and the help, into a full disk: exit 1 with one line,
    # and a script stops at the first answer that cannot be written.
    [ -w /dev/full ] || { echo "skip: no /dev/full here"; exit 77; }
    printf 'dump frame\nframes 1\ndump frame\nquit\n' >ask.txt
    for args in "--headless --script ask.txt --data-dir data" "--version" "--help"; do
      # shellcheck disable=SC2086  # the words are the arguments
      timeout 20 "$game" $args >/dev/full 2>err.txt
      got=$?
      [ "$got" -eq 1 ] || fail "$args > /dev/full exited $got, not 1"
      grep -qE "juegoquiz: cannot write (the|the driver's) output: No space left on device" err.txt ||
        fail "$args > /dev/full said '$(cat err.txt)'"
      one_short_line err.txt || fail "$args > /dev/full said more than one short line"
    done
    ;;
  screenshot)
    # A screenshot replaces an older one whole; a path that is not a regular file is refused
    # and left as it was.
    echo "older picture" >shot.png
    printf 'frames 1\nscreenshot shot.png\n' | "$game" --headless --data-dir data >out.txt 2>err.txt ||
      fail "exited $?: $(cat err.txt)"
    [ "$(head -c 4 shot.png | od -An -c | tr -d ' ')" = '211PNG' ] || fail "shot.png is not a PNG"
    [ "$(ls -A | grep -c juegoquiz-shot)" -eq 0 ] || fail "a temporary file was left"
    # A write that fails half way (files limited to 4 KiB, as a full disk would stop it) leaves
    # the older picture whole.
    cp shot.png older.png
    (
      trap '' XFSZ
      ulimit -f 4
      printf 'frames 1\ntap BotonJugar\nscreenshot shot.png\n' | "$game" --headless --data-dir data >out.txt 2>err.txt
    )
    code=$?
    [ "$code" -eq 2 ] || fail "a failed write exited $code, not 2"
    grep -qxF '<stdin>:3: screenshot: cannot write shot.png: File too large' err.txt ||
      fail "said $(cat err.txt)"
    cmp -s shot.png older.png || fail "the older picture is lost"
    [ "$(ls -A | grep -c juegoquiz-shot)" -eq 0 ] || fail "a temporary file was left"
    printf 'screenshot /dev/null\ndump\n' | "$game" --headless --data-dir data >out.txt 2>err.txt
    code=$?
    [ "$code" -eq 2 ] || fail "a device as FILE exited $code, not 2"
    grep -qxF '<stdin>:1: screenshot: cannot write /dev/null: is not a regular file (a device)' err.txt ||
      fail "said $(cat err.txt)"
    [ -c /dev/null ] || fail "/dev/null is gone"
    ;;
  *)
    fail "unknown case $case_name"
    ;;
esac

[ "$failures" -eq 0 ] && echo "ok: $case_name"
exit $((failures > 0))
