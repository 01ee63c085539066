#!/usr/bin/env bash
# Reads a build's output on standard input and shows how far it got: on a terminal one line
# "LABEL 45%" rewritten in place, elsewhere nothing (the caller keeps the log). Exits with the
# status of the build whose output it reads when used at the end of a pipe with pipefail.
label=$1
[ -t 2 ] || exec cat >/dev/null
last=""
while IFS= read -r line; do
  if [[ $line =~ ^\[\ *([0-9]+)%\] ]] && [ "${BASH_REMATCH[1]}" != "$last" ]; then
    last=${BASH_REMATCH[1]}
    printf '\r%s %3s%%' "$label" "$last" >&2
  fi
done
[ -n "$last" ] && printf '\r%s done\n' "$label" >&2
exit 0
