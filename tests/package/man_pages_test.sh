#!/usr/bin/env bash
# The manual pages say what the programs' --help says: the same options with the same values
# (juegoquiz(6)), the same commands with the same arguments (juegoquiz-save(1)), the programs'
# own version, and groff reads them without a warning.
#   man_pages_test.sh JUEGOQUIZ JUEGOQUIZ_SAVE JUEGOQUIZ.6 JUEGOQUIZ-SAVE.1
set -euo pipefail
game=$1 tool=$2 page6=$3 page1=$4
failed=0

# --help's option lines ("  -h,--help   Print ...", "  --data-dir DIR   Folder ...",
# "  --quit-after-frames N:INT in [1 - 1000000] ...") as "NAME VALUE" lines, one a name.
help_options() {
  awk '/^ +-/ {
    n = split($1, names, ",")
    value = ""
    if ($2 ~ /^[A-Z]+(:|$)/) { value = $2; sub(/:.*/, "", value) }
    for (i = 1; i <= n; ++i) print names[i] (value == "" ? "" : " " value)
  }'
}

# The heads of a page's .TP entries in the sections named (.SH NAME, and the .SS within it),
# as plain text: ".BI \-\-data\-dir " DIR"" -> "--data-dir DIR".
page_heads() {
  local page=$1 sections=$2
  awk -v sections="$sections" '
    /^\.SH / { title = substr($0, 5); gsub(/"/, "", title); inside = index("|" sections "|", "|" title "|") > 0; next }
    inside && /^\.TP/ { head = 1; next }
    inside && head {
      line = $0
      sub(/^\.[A-Z]+ /, "", line)
      gsub(/\\f[BIRP]/, "", line); gsub(/\\-/, "-", line); gsub(/"/, "", line); gsub(/, /, " ", line)
      gsub(/ +/, " ", line); sub(/^ /, "", line); sub(/ $/, "", line)
      print line
      head = 0
    }' "$page"
}

# A head's options as "NAME VALUE" lines: "-h --help" -> "-h", "--help"; "--press NAME ..." ->
# "--press NAME".
page_options() {
  awk '{
    value = ""
    for (i = 1; i <= NF; ++i) if ($i ~ /^[A-Z]+$/) { value = $i; break }
    for (i = 1; i <= NF; ++i) if ($i ~ /^-/) print $i (value == "" ? "" : " " value)
  }'
}

same() {
  local what=$1 from_help=$2 from_page=$3
  if [ "$from_help" = "$from_page" ]; then
    echo "ok: $what: $(tr '\n' ',' <<<"$from_help" | sed 's/,$//; s/,/, /g')"
  else
    echo "FAILED: $what differ (< --help, > manual page):"
    diff <(echo "$from_help") <(echo "$from_page") | grep '^[<>]' || true
    failed=1
  fi
}

# juegoquiz(6): every option of --help, with its value's name.
same "juegoquiz's options" "$("$game" --help | help_options | sort -u)" \
  "$(page_heads "$page6" OPTIONS | page_options | sort -u)"

# juegoquiz-save(1): the commands with their arguments as each command's --help names them, and
# the options of the tool and of every command.
commands=$("$tool" --help | awk '/^Subcommands:/ {inside = 1; next} inside && NF {print $1}')
[ -n "$commands" ] || { echo "FAILED: juegoquiz-save --help lists no commands"; exit 1; }
usage=""
options=$("$tool" --help | help_options)
for command in $commands; do
  line=$("$tool" "$command" --help | sed -n 's/^Usage: .* \[OPTIONS\] *//p')
  usage+="$command${line:+ $line}"$'\n'
  options+=$'\n'$("$tool" "$command" --help | help_options)
done
same "juegoquiz-save's commands" "$(sed '/^$/d' <<<"$usage" | sort -u)" \
  "$(page_heads "$page1" COMMANDS | sort -u)"
same "juegoquiz-save's options" "$(sed '/^$/d' <<<"$options" | sort -u)" \
  "$(page_heads "$page1" OPTIONS | page_options | sort -u)"

# The pages name the release the programs are.
version=$("$game" --version)
for page in "$page6" "$page1"; do
  if grep -q "^\.TH .* \"$version\" " "$page"; then
    echo "ok: $(basename "$page") is of $version"
  else
    echo "FAILED: $(basename "$page")'s .TH does not name $version: $(grep '^\.TH' "$page")"
    failed=1
  fi
done

# groff's own warnings, as lintian reads them (no man-db: not checked).
if command -v man >/dev/null; then
  for page in "$page6" "$page1"; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 "$page" 2>&1 >/dev/null || true)
    if [ -n "$warnings" ]; then
      echo "FAILED: groff warns about $(basename "$page"):"
      echo "$warnings"
      failed=1
    else
      echo "ok: groff reads $(basename "$page") without a warning"
    fi
  done
fi
exit "$failed"
