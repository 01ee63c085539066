#!/usr/bin/env bash
# The save tool as a user runs it: juegoquiz_save_test.sh CASE TOOL FIXTURES WORKDIR
# FIXTURES holds save files written by mono's BinaryFormatter. Each CASE is one CTest test.
set -uo pipefail
case_name=$1 tool=$2 fixtures=$3 work=$4
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# expect CODE TEXT CMD...: CMD exits with CODE and its standard error contains TEXT.
expect() {
  local code=$1 text=$2
  shift 2
  "$@" >out.txt 2>err.txt
  local got=$?
  [ "$got" -eq "$code" ] || fail "$* exited $got, not $code: $(cat err.txt)"
  grep -qF -- "$text" err.txt || fail "$* said '$(cat err.txt)', without '$text'"
}

# A valid record as JSON, with one member's value replaced by sed.
record_with() { "$tool" decode "$fixtures/siete_correcta.dat" | sed "$1" >"$2"; }

case $case_name in
  round_trip)
    # decode then encode gives back the bytes of an independent writer, for every fixture.
    for f in "$fixtures"/*.dat; do
      "$tool" decode "$f" >record.json || fail "decode $f"
      "$tool" encode record.json again.dat || fail "encode from $f"
      cmp -s "$f" again.dat || fail "$(basename "$f") comes back as other bytes"
    done
    ;;
  standard_input)
    "$tool" decode "$fixtures/siete_correcta.dat" >record.json
    "$tool" encode - from_stdin.dat <record.json || fail "encode -"
    cmp -s "$fixtures/siete_correcta.dat" from_stdin.dat || fail "encode - wrote other bytes"
    ;;
  decode_output)
    # Read from files, not through pipes that close early (pipefail would see SIGPIPE).
    "$tool" decode "$fixtures/todo_ausente.dat" >record.json || fail "decode"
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
    "$tool" check "$fixtures/nueva_partida.dat" >out.txt || fail "check of a valid file"
    head -c 4000 "$fixtures/nueva_partida.dat" >cut.dat
    expect 1 "cut.dat: offset 3969: the stream ends inside a string" "$tool" check cut.dat
    : >empty.dat
    expect 1 "the file is empty" "$tool" check empty.dat
    expect 1 "no such file" "$tool" check missing.dat
    mkdir folder.dat
    expect 1 "folder.dat" "$tool" check folder.dat
    ;;
  decode_errors)
    head -c 100 "$fixtures/nueva_partida.dat" >cut.dat
    expect 1 "cut.dat: offset 99: the stream ends inside a string" "$tool" decode cut.dat
    [ ! -s out.txt ] || fail "decode printed a record for a file that does not load"
    ;;
  encode_errors)
    cp "$fixtures/todo_completo.dat" out.dat
    record_with 's/"EstrellasGanadas": 1,//' missing.json
    expect 1 "EstrellasGanadas: missing" "$tool" encode missing.json out.dat
    record_with 's/"EstrellasGanadas": 1,/"EstrellasGanadas": 1, "Extra": 2,/' unknown.json
    expect 1 "Extra: not a member" "$tool" encode unknown.json out.dat
    record_with 's/"EstrellasGanadas": 1,/"EstrellasGanadas": "1",/' string.json
    expect 1 "EstrellasGanadas: expected an integer" "$tool" encode string.json out.dat
    record_with 's/"EstrellasGanadas": 1,/"EstrellasGanadas": 1.5,/' float.json
    expect 1 "EstrellasGanadas: expected an integer" "$tool" encode float.json out.dat
    record_with 's/"EstrellasGanadas": 1,/"EstrellasGanadas": 2147483648,/' big.json
    expect 1 "does not fit a 32-bit signed integer" "$tool" encode big.json out.dat
    record_with 's/"Pregunta7CorrectaIncorrecta": "co"/"Pregunta7CorrectaIncorrecta": 7/' code.json
    expect 1 "Pregunta7CorrectaIncorrecta: expected a string or null" "$tool" encode code.json out.dat
    record_with 's/"ModoFacilCompleto": false/"ModoFacilCompleto": 0/' flag.json
    expect 1 "ModoFacilCompleto: expected true or false" "$tool" encode flag.json out.dat
    record_with 's/"EstrellasGanadas": 1,/"EstrellasGanadas": 1, "EstrellasGanadas": 2,/' twice.json
    expect 1 "EstrellasGanadas: given twice" "$tool" encode twice.json out.dat
    echo '[1, 2]' >array.json
    expect 1 "must be a JSON object" "$tool" encode array.json out.dat
    echo '{"EstrellasGanadas": ' >broken.json
    expect 1 "not JSON" "$tool" encode broken.json out.dat
    expect 1 "nothing.json: cannot open" "$tool" encode nothing.json out.dat
    cmp -s "$fixtures/todo_completo.dat" out.dat || fail "a refused record changed the file"
    [ ! -e out.dat.tmp ] || fail "a temporary file was left behind"
    "$tool" decode "$fixtures/siete_correcta.dat" >good.json
    expect 1 "no/such/folder/x.dat.tmp" "$tool" encode good.json no/such/folder/x.dat
    ;;
  usage)
    expect 2 "subcommand" "$tool"
    expect 2 "FILE is required" "$tool" decode
    expect 2 "OUT is required" "$tool" encode x.json
    expect 2 "" "$tool" frobnicate
    expect 2 "" "$tool" check a.dat b.dat
    "$tool" --help >out.txt || fail "--help"
    grep -q decode out.txt || fail "--help does not list decode"
    ;;
  *)
    echo "unknown case $case_name"
    exit 2
    ;;
esac

[ "$failures" -eq 0 ] && echo "$case_name: ok"
exit $((failures > 0))
