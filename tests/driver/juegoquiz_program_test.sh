#!/usr/bin/env bash
# The game program as a user or another program runs it: juegoquiz_program_test.sh CASE GAME SCENE WORKDIR
# GAME is the juegoquiz binary, SCENE the generated JuegoQuiz.json. Each CASE is one CTest test.
set -uo pipefail
case_name=$1 game=$2 scene=$3 work=$4
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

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
  *)
    fail "unknown case $case_name"
    ;;
esac

[ "$failures" -eq 0 ] && echo "ok: $case_name"
exit $((failures > 0))
