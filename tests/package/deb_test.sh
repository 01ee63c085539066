#!/usr/bin/env bash
# The Debian package scripts/package made, as Debian would judge it.
#   deb_test.sh contents DEB VERSION_FILE SOURCE_DIR SCRATCH
#     its control fields (the name, the CMake project's version, section games, a maintainer,
#     a description, the architecture), a dependency on every library the programs load and on
#     fonts-dejavu-core, at most 5 MiB, everything in /usr and owned by root, the manual pages
#     and the changelog compressed, the checksums right, and no path of this checkout in it
#   deb_test.sh lintian DEB SCRATCH
#     lintian finds no error and no warning (the tags below it at pedantic level are printed)
# Exits 77 (skipped) without lintian (scripts/setup.sh test installs it).
set -euo pipefail
case=$1 deb=$2
failed=0
fail() {
  echo "FAILED: $*"
  failed=1
}
[ -f "$deb" ] || { echo "FAILED: no package at $deb (scripts/package makes it)"; exit 1; }

if [ "$case" = lintian ]; then
  command -v lintian >/dev/null || { echo "skipped: no lintian"; exit 77; }
  # --fail-on error,warning: a new warning fails too; informational and pedantic tags are
  # shown, and docs/package.md says why each is left.
  # Its temporary files in a folder of the test's: lintian leaves one of them behind.
  scratch=$3
  rm -rf "$scratch"
  mkdir -p "$scratch"
  TMPDIR=$scratch lintian --fail-on error,warning --display-info --pedantic --tag-display-limit 0 "$deb" ||
    failed=1
  [ "$failed" -eq 0 ] && echo "ok: lintian found no error and no warning"
  exit "$failed"
fi
[ "$case" = contents ] || { echo "usage: deb_test.sh contents|lintian DEB ..."; exit 2; }
version_file=$3 source=$4 scratch=$5
rm -rf "$scratch"
mkdir -p "$scratch"

field() { dpkg-deb -f "$deb" "$1"; }
check_field() {
  local name=$1 want=$2 got
  got=$(field "$name")
  [ "$got" = "$want" ] && echo "ok: $name: $got" || fail "$name is '$got', not '$want'"
}
check_field Package juegoquiz
check_field Version "$(cat "$version_file")"
check_field Section games
check_field Architecture "$(dpkg --print-architecture)"
[[ $(field Maintainer) =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "Maintainer is '$(field Maintainer)'"
[ "$(field Description | wc -l)" -ge 3 ] || fail "the Description has no long text"
[[ $(basename "$deb") == "juegoquiz_$(field Version)_$(field Architecture).deb" ]] ||
  fail "the file is named $(basename "$deb")"
size=$(stat -c %s "$deb")
[ "$size" -le $((5 * 1024 * 1024)) ] && echo "ok: $((size / 1024)) KiB, at most 5 MiB" ||
  fail "the package is $((size / 1024)) KiB, over 5 MiB"

# The files: all under /usr, root's, the programs executable, the rest not.
dpkg-deb -c "$deb" >"$scratch/contents.txt"
awk '$2 != "root/root" {print "owned by " $2 ": " $6}' "$scratch/contents.txt" >"$scratch/owners.txt"
[ ! -s "$scratch/owners.txt" ] || fail "$(cat "$scratch/owners.txt")"
awk '$6 !~ /^\.\/(usr\/.*)?$/ {print $6}' "$scratch/contents.txt" >"$scratch/outside.txt"
[ ! -s "$scratch/outside.txt" ] || fail "outside /usr: $(cat "$scratch/outside.txt")"
dpkg-deb -x "$deb" "$scratch/root"
dpkg-deb -e "$deb" "$scratch/control"
for f in usr/games/juegoquiz usr/games/juegoquiz-save usr/share/applications/juegoquiz.desktop \
  usr/share/metainfo/juegoquiz.metainfo.xml usr/share/icons/hicolor/scalable/apps/juegoquiz.svg \
  usr/share/icons/hicolor/{48x48,64x64,128x128,256x256,512x512}/apps/juegoquiz.png \
  usr/share/man/man6/juegoquiz.6.gz usr/share/man/man1/juegoquiz-save.1.gz \
  usr/share/doc/juegoquiz/copyright usr/share/doc/juegoquiz/changelog.gz; do
  [ -f "$scratch/root/$f" ] || fail "no /$f in the package"
done
for f in usr/games/juegoquiz usr/games/juegoquiz-save; do
  [ "$(stat -c %a "$scratch/root/$f")" = 755 ] || fail "/$f is mode $(stat -c %a "$scratch/root/$f")"
done
# Compressed as gzip -n, with no name or time inside.
for f in usr/share/man/man6/juegoquiz.6.gz usr/share/man/man1/juegoquiz-save.1.gz usr/share/doc/juegoquiz/changelog.gz; do
  gzip -t "$scratch/root/$f" || fail "/$f is not gzip"
  [ "$(od -An -tu4 -j4 -N4 "$scratch/root/$f" | tr -d ' ')" = 0 ] || fail "/$f keeps a time"
done
[ "$(zcat "$scratch/root/usr/share/doc/juegoquiz/changelog.gz" | sed -n '1s/^juegoquiz (\([^)]*\)).*/\1/p')" = "$(field Version)" ] ||
  fail "the changelog's newest entry is not $(field Version)"
(cd "$scratch/root" && md5sum --quiet -c ../control/md5sums) && echo "ok: md5sums match" || fail "md5sums"

# Every library the programs load belongs to a package the package depends on (what
# dpkg-shlibdeps found), and the fonts are a dependency of their own.
# The package a library file is in, by any of its names (/lib is /usr/lib on Debian 12, and
# dpkg knows some files by one, some by the other).
owner_of() {
  local path=$1 real candidate
  real=$(readlink -f "$path")
  for candidate in "$path" "$real" "${path#/usr}" "/usr$path" "${real#/usr}" "/usr$real"; do
    dpkg -S "$candidate" 2>/dev/null | head -n 1 | cut -d: -f1 | grep . && return
  done
  echo "no package"
}
depends=$(field Depends)
# Whether PACKAGE is one of Depends' packages (an alternative "a | b" counts by its first).
depends_on() {
  awk -v want="$1" 'BEGIN { RS = ", *" } { split($0, name, /[ (|\n]/); if (name[1] == want) found = 1 }
                    END { exit !found }' <<<"$depends"
}
echo "Depends: $depends"
depends_on fonts-dejavu-core || fail "no dependency on fonts-dejavu-core"
for program in juegoquiz juegoquiz-save; do
  for lib in $(objdump -p "$scratch/root/usr/games/$program" | awk '$1 == "NEEDED" {print $2}'); do
    path=$(ldconfig -p | awk -v lib="$lib" '$1 == lib && !found {print $NF; found = 1}')
    [ -n "$path" ] || { fail "$program needs $lib, which this machine does not have"; continue; }
    owner=$(owner_of "$path")
    if depends_on "$owner"; then
      echo "ok: $program needs $lib, from $owner, a dependency"
    else
      fail "$program needs $lib, from $owner, which the package does not depend on"
    fi
  done
done

# No path of this checkout: the game runs from /usr alone.
for program in juegoquiz juegoquiz-save; do
  strings -a "$scratch/root/usr/games/$program" >"$scratch/$program.strings"
  if grep -F "$source" "$scratch/$program.strings" >"$scratch/paths.txt"; then
    fail "/usr/games/$program holds paths of the checkout: $(head -n 3 "$scratch/paths.txt")"
  else
    echo "ok: /usr/games/$program holds no path of $source"
  fi
done
exit "$failed"
