#!/usr/bin/env bash
# The save tool as a user runs it: juegoquiz_save_test.sh CASE TOOL FIXTURES WORKDIR
# FIXTURES holds save files written by mono's BinaryFormatter. Each CASE is one CTest test.
set -uo pipefail
case_name=$1 tool=$2 fixtures=$3 work=$4
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# expect CODE TEXT CMD...: CMD exits with CODE and its standard error contains TEXT. Every
# command runs under a timeout: a tool that waits on a FIFO or a device must fail the test,
# not hang it.
expect() {
  local code=$1 text=$2
  shift 2
  timeout 20 "$@" >out.txt 2>err.txt
  local got=$?
  [ "$got" -eq "$code" ] || fail "$* exited $got, not $code: $(cat err.txt)"
  grep -qF -- "$text" err.txt || fail "$* said '$(cat err.txt)', without '$text'"
}

# A valid record as JSON, with one member's value replaced by sed.
record_with() { "$tool" decode "$fixtures/seven_right.dat" | sed "$1" >"$2"; }

# encode_decodes_back JSON OUT: encode writes OUT, and OUT decodes to exactly that record.
encode_decodes_back() {
  "$tool" encode "$1" "$2" || { fail "encode $1"; return; }
  "$tool" decode "$2" >back.json || { fail "decode of what encode wrote from $1"; return; }
  cmp -s "$1" back.json || fail "$2 does not decode to the record of $1: $(diff "$1" back.json | head -5)"
}

# No temporary file of NAME left in the folder.
no_temporary_files() {
  local left
  left=$(find . -maxdepth 1 -name "$1.tmp-*" | head -3)
  [ -z "$left" ] || fail "temporary files left behind: $left"
}

case $case_name in
  round_trip)
    # decode then encode gives back the bytes of an independent writer, for every fixture,
    # and what encode writes decodes to the record it was given.
    for f in "$fixtures"/*.dat; do
      "$tool" decode "$f" >record.json || fail "decode $f"
      encode_decodes_back record.json again.dat
      cmp -s "$f" again.dat || fail "$(basename "$f") comes back as other bytes"
    done
    # Codes no game writes but a file may hold: NUL, non-ASCII, a two-byte length prefix.
    long=$(printf 'x%.0s' $(seq 200))
    record_with "s/\"Pregunta1CorrectaIncorrecta\": \"\"/\"Pregunta1CorrectaIncorrecta\": \"a\\\\u0000b\"/;
                 s/\"Pregunta2CorrectaIncorrecta\": \"\"/\"Pregunta2CorrectaIncorrecta\": \"ñandú 😀\"/;
                 s/\"Pregunta3CorrectaIncorrecta\": \"\"/\"Pregunta3CorrectaIncorrecta\": \"$long\"/" odd.json
    grep -q 'a\\u0000b' odd.json || fail "the odd record was not made"
    encode_decodes_back odd.json odd.dat
    no_temporary_files again.dat
    no_temporary_files odd.dat
    ;;
  standard_input)
    "$tool" decode "$fixtures/seven_right.dat" >record.json
    "$tool" encode - from_stdin.dat <record.json || fail "encode -"
    cmp -s "$fixtures/seven_right.dat" from_stdin.dat || fail "encode - wrote other bytes"
    ;;
  decode_output)
    # Read from files, not through pipes that close early (pipefail would see SIGPIPE).
    "$tool" decode "$fixtures/all_absent.dat" >record.json || fail "decode"
    [ "$(grep -c '": null' record.json)" -eq 125 ] || fail "absent codes are not null"
    [ "$(grep -c CorrectaIncorrecta record.json)" -eq 125 ] || fail "not 125 codes"
    [ "$(sed -n 2p record.json)" = '  "EstrellasGanadas": 0,' ] || fail "EstrellasGanadas is not first"
    [ "$(grep -n -m1 Pregunta record.json | cut -d: -f1)" = 4 ] ||
      fail "codes do not follow the counters"
    tail -n 2 record.json >end.txt
    [ "$(sed -n 1p end.txt)" = '  "DificultadFanaticoDesbloqueada": false' ] ||
      fail "DificultadFanaticoDesbloqueada is not last"
    ;;
  check)
    "$tool" check "$fixtures/new_game.dat" >out.txt || fail "check of a valid file"
    head -c 4000 "$fixtures/new_game.dat" >cut.dat
    expect 1 '"cut.dat": offset 3969: the stream ends inside a string' "$tool" check cut.dat
    : >empty.dat
    expect 1 "the file is empty" "$tool" check empty.dat
    expect 1 '"missing.dat": no such file' "$tool" check missing.dat
    # Only regular files are read, and nothing is waited on.
    mkdir folder.dat
    expect 1 '"folder.dat" is not a regular file' "$tool" check folder.dat
    mkfifo fifo.dat
    expect 1 '"fifo.dat" is not a regular file' "$tool" check fifo.dat
    ln -s /dev/zero device.dat
    expect 1 '"device.dat" is not a regular file' "$tool" check device.dat
    ln -s "$fixtures/new_game.dat" link.dat
    "$tool" check link.dat >out.txt || fail "check of a link to a valid file"
    ;;
  decode_errors)
    head -c 100 "$fixtures/new_game.dat" >cut.dat
    expect 1 '"cut.dat": offset 99: the stream ends inside a string' "$tool" decode cut.dat
    [ ! -s out.txt ] || fail "decode printed a record for a file that does not load"
    mkfifo fifo.dat
    expect 1 '"fifo.dat" is not a regular file' "$tool" decode fifo.dat
    [ ! -s out.txt ] || fail "decode printed a record for a FIFO"
    # A name that quotes badly is shown escaped.
    expect 1 '"bad\x1b[2Jname": no such file' "$tool" decode $'bad\e[2Jname'
    grep -q $'\e' err.txt && fail "a control character reached the terminal"
    ;;
  encode_errors)
    cp "$fixtures/all_set.dat" out.dat
    record_with 's/"EstrellasGanadas": 1,//' missing.json
    expect 1 '"missing.json": "EstrellasGanadas": missing' "$tool" encode missing.json out.dat
    record_with 's/"EstrellasGanadas": 1,/"EstrellasGanadas": 1, "Extra": 2,/' unknown.json
    expect 1 '"Extra": not a member' "$tool" encode unknown.json out.dat
    record_with 's/"EstrellasGanadas": 1,/"EstrellasGanadas": "1",/' string.json
    expect 1 '"EstrellasGanadas": expected an integer, found the text "1"' "$tool" encode string.json out.dat
    record_with 's/"EstrellasGanadas": 1,/"EstrellasGanadas": 1.5,/' float.json
    expect 1 '"EstrellasGanadas": expected an integer, found 1.5' "$tool" encode float.json out.dat
    record_with 's/"EstrellasGanadas": 1,/"EstrellasGanadas": 2147483648,/' big.json
    expect 1 "does not fit a 32-bit signed integer" "$tool" encode big.json out.dat
    record_with 's/"Pregunta7CorrectaIncorrecta": "co"/"Pregunta7CorrectaIncorrecta": 7/' code.json
    expect 1 '"Pregunta7CorrectaIncorrecta": expected a string or null' "$tool" encode code.json out.dat
    record_with 's/"ModoFacilCompleto": false/"ModoFacilCompleto": 0/' flag.json
    expect 1 '"ModoFacilCompleto": expected true or false' "$tool" encode flag.json out.dat
    record_with 's/"EstrellasGanadas": 1,/"EstrellasGanadas": 1, "EstrellasGanadas": 2,/' twice.json
    expect 1 'duplicate key "EstrellasGanadas"' "$tool" encode twice.json out.dat
    record_with 's/"EstrellasGanadas": 1,/"EstrellasGanadas": 1, "\\u001b[2J": 2,/' escape.json
    expect 1 '"\x1b[2J": not a member' "$tool" encode escape.json out.dat
    grep -q $'\e' err.txt && fail "a control character of a key reached the terminal"
    echo '[1, 2]' >array.json
    expect 1 "must be a JSON object" "$tool" encode array.json out.dat
    echo '{"EstrellasGanadas": ' >broken.json
    expect 1 "not JSON" "$tool" encode broken.json out.dat
    expect 1 '"nothing.json": cannot open' "$tool" encode nothing.json out.dat
    cmp -s "$fixtures/all_set.dat" out.dat || fail "a refused record changed the file"
    no_temporary_files out.dat
    "$tool" decode "$fixtures/seven_right.dat" >good.json
    expect 1 "no/such/folder/x.dat.tmp-" "$tool" encode good.json no/such/folder/x.dat
    ;;
  encode_limits)
    # What encode writes, the game loads: a record the decoder would refuse is not written.
    cp "$fixtures/all_set.dat" out.dat
    # 17 MB of one code: too long for sed's command line, so the record is put together.
    "$tool" decode "$fixtures/seven_right.dat" >record.json
    {
      sed '/"Pregunta7CorrectaIncorrecta"/,$d' record.json
      printf '  "Pregunta7CorrectaIncorrecta": "'
      head -c 17000000 /dev/zero | tr '\0' x
      printf '",\n'
      sed '1,/"Pregunta7CorrectaIncorrecta"/d' record.json
    } >huge.json
    [ "$(stat -c %s huge.json)" -gt 17000000 ] || fail "the huge record was not made"
    expect 1 "bytes of text, more than the" "$tool" encode huge.json out.dat
    record_with 's/"Pregunta7CorrectaIncorrecta": "co"/"Pregunta7CorrectaIncorrecta": "\\ud800"/' surrogate.json
    expect 1 "not JSON" "$tool" encode surrogate.json out.dat
    # An endless input is read only as far as any record could reach.
    expect 1 "larger than any save record in JSON" "$tool" encode /dev/zero out.dat
    cmp -s "$fixtures/all_set.dat" out.dat || fail "a refused record changed the file"
    no_temporary_files out.dat
    ;;
  out_not_regular)
    # An OUT that is there and is not a regular file is refused and left as it is.
    "$tool" decode "$fixtures/seven_right.dat" >good.json
    mkfifo fifo.dat
    expect 1 '"fifo.dat" is not a regular file' "$tool" encode good.json fifo.dat
    [ -p fifo.dat ] || fail "the FIFO was replaced"
    mkdir folder.dat
    expect 1 '"folder.dat" is not a regular file' "$tool" encode good.json folder.dat
    [ -d folder.dat ] || fail "the folder was replaced"
    ln -s fifo.dat link.dat
    expect 1 '"link.dat" is not a regular file' "$tool" encode good.json link.dat
    [ -L link.dat ] && [ -p fifo.dat ] || fail "the link to a FIFO was replaced"
    # A device node of the test's own (making one needs the right to, so it may be skipped).
    if mknod null.dat c 1 3 2>/dev/null; then
      expect 1 '"null.dat" is not a regular file' "$tool" encode good.json null.dat
      [ -c null.dat ] || fail "the device node was replaced"
    fi
    for f in fifo.dat folder.dat link.dat null.dat; do no_temporary_files "$f"; done
    ;;
  temporary_files)
    # A planted temporary name is never followed or written through: the target outside the
    # folder keeps its bytes and OUT becomes a regular file.
    "$tool" decode "$fixtures/seven_right.dat" >good.json
    mkdir outside && echo "not yours" >outside/target
    ln -s outside/target out.dat.tmp
    ln outside/target planted-link.tmp && mv planted-link.tmp out.dat.tmp-0-0
    mkfifo out.dat.tmp-1-1
    # What a save killed part-way leaves: a file of the pattern that nobody holds.
    echo "left over" >out.dat.tmp-999999-7
    echo "not a temporary file" >out.dat.tmp-x
    "$tool" encode good.json out.dat || fail "encode beside planted names"
    [ "$(cat outside/target)" = "not yours" ] || fail "the file outside was written through"
    [ -f out.dat ] && [ ! -L out.dat ] || fail "out.dat is not a regular file"
    cmp -s "$fixtures/seven_right.dat" out.dat || fail "out.dat holds other bytes"
    [ -L out.dat.tmp ] && [ -p out.dat.tmp-1-1 ] && [ -e out.dat.tmp-x ] ||
      fail "a name that is no left-over of a writer was removed"
    [ ! -e out.dat.tmp-999999-7 ] || fail "a left-over of a writer that has gone was kept"
    ;;
  game_running)
    # A game playing on OUT's folder holds its lock (flock(1) stands in for it here): encode
    # refuses with exit 3 and writes nothing; once the game has gone, encode goes ahead.
    "$tool" decode "$fixtures/seven_right.dat" >good.json
    mkdir game && echo 4242 >game/juegoquiz.lock
    # The process that ends up holding the lock is the one killed below. It waits for the lock
    # (a probe of the lock by anyone else would make a non-blocking try fail) and says when it
    # has it.
    (exec 9<game/juegoquiz.lock && flock 9 && touch holding && exec sleep 30) &
    holder=$!
    for _ in $(seq 300); do [ -e holding ] && break; sleep 0.1; done
    [ -e holding ] || fail "the stand-in game never took the lock"
    expect 3 "is already open in another JuegoQuiz (pid 4242)" "$tool" encode good.json game/datos.dat
    [ ! -e game/datos.dat ] || fail "encode wrote into the folder of a running game"
    kill "$holder"
    wait "$holder" 2>/dev/null
    "$tool" encode good.json game/datos.dat || fail "encode after the game has gone"
    cmp -s "$fixtures/seven_right.dat" game/datos.dat || fail "game/datos.dat holds other bytes"
    ;;
  output_lost)
    # Output that cannot be written is a failure, with one line, never an exit 0 that tells
    # the caller all went well.
    [ -w /dev/full ] || { echo "skip: no /dev/full here"; exit 77; }
    for args in "decode $fixtures/seven_right.dat" "check $fixtures/seven_right.dat" "--help"; do
      # shellcheck disable=SC2086  # the words are the arguments
      timeout 20 "$tool" $args >/dev/full 2>err.txt
      got=$?
      [ "$got" -eq 1 ] || fail "$args > /dev/full exited $got, not 1"
      grep -qF "juegoquiz-save: cannot write the output: No space left on device" err.txt ||
        fail "$args > /dev/full said '$(cat err.txt)'"
      [ "$(wc -l <err.txt)" -eq 1 ] || fail "$args > /dev/full said more than one line"
    done
    ;;
  usage)
    expect 2 "subcommand" "$tool"
    expect 2 "FILE is required" "$tool" decode
    expect 2 "OUT is required" "$tool" encode x.json
    expect 2 "OUT: the name is empty" "$tool" encode x.json ''
    expect 2 'unexpected argument "frobnicate"' "$tool" frobnicate
    expect 2 'unexpected argument "--frob"' "$tool" --frob decode a.dat
    expect 2 'unexpected argument "b.dat"' "$tool" check a.dat b.dat
    expect 2 'unexpected argument "\x1b[2J' "$tool" check a.dat $'\e[2J'"$(head -c 5000 /dev/zero | tr '\0' y)"
    grep -q $'\e' err.txt && fail "a control character of an argument reached the terminal"
    [ "$(wc -c <err.txt)" -lt 300 ] || fail "a long argument was quoted whole"
    "$tool" --help >out.txt || fail "--help"
    grep -q decode out.txt || fail "--help does not list decode"
    ;;
  *)
    echo "unknown case $case_name"
    exit 2
    ;;
esac

if [ "$failures" -eq 0 ]; then
  echo "$case_name: ok"
  cd / && rm -rf "$work"
fi
exit $((failures > 0))
