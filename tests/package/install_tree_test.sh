#!/usr/bin/env bash
# `cmake --install` of a build: the programs, the desktop entry, the icons, the AppStream
# metadata, the manual pages and the docs where a Linux desktop looks for them, each valid by
# the desktop's own validators, and programs that hold no path of the checkout.
#   install_tree_test.sh BUILD_DIR SOURCE_DIR SCRATCH
# Exits 77 (skipped) without desktop-file-validate or appstreamcli (scripts/setup.sh test
# installs them).
set -euo pipefail
build=$1 source=$2 scratch=$3
for tool in desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || { echo "skipped: no $tool"; exit 77; }
done
rm -rf "$scratch"
mkdir -p "$scratch"
root=$scratch/root
DESTDIR=$root cmake --install "$build" --prefix /usr --strip >"$scratch/install.log"
failed=0
fail() {
  echo "FAILED: $*"
  failed=1
}

# Where a desktop and man look.
expected=(
  usr/bin/juegoquiz usr/bin/juegoquiz-save
  usr/share/applications/juegoquiz.desktop usr/share/metainfo/juegoquiz.metainfo.xml
  usr/share/icons/hicolor/scalable/apps/juegoquiz.svg
  usr/share/man/man6/juegoquiz.6 usr/share/man/man1/juegoquiz-save.1
  usr/share/doc/juegoquiz/copyright usr/share/doc/juegoquiz/changelog
)
for size in 48 64 128 256 512; do expected+=("usr/share/icons/hicolor/${size}x${size}/apps/juegoquiz.png"); done
for f in "${expected[@]}"; do [ -f "$root/$f" ] || fail "nothing installed at /$f"; done
for f in usr/bin/juegoquiz usr/bin/juegoquiz-save; do [ -x "$root/$f" ] || fail "/$f is not executable"; done
# Nothing anywhere else: every file in a folder of its own kind.
strays=$(cd "$root" && find . -type f | sed 's|^\./||' |
  grep -Ev '^usr/(bin/juegoquiz(-save)?|share/applications/juegoquiz\.desktop|share/metainfo/juegoquiz\.metainfo\.xml|share/icons/hicolor/[^/]+/apps/juegoquiz\.(png|svg)|share/man/man[16]/juegoquiz[^/]*|share/doc/juegoquiz/[^/]+)$' || true)
[ -z "$strays" ] || fail "installed where nothing of the game belongs: $strays"
echo "installed: $(cd "$root" && find . -type f | wc -l) files"

# Each PNG is the size its folder says.
for png in "$root"/usr/share/icons/hicolor/*x*/apps/juegoquiz.png; do
  size=$(basename "$(dirname "$(dirname "$png")")")
  actual=$(od -An -tu1 -j16 -N8 "$png" | awk '{printf "%dx%d", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  [ "$actual" = "$size" ] || fail "$png is $actual"
done

desktop=$root/usr/share/applications/juegoquiz.desktop
if out=$(desktop-file-validate "$desktop" 2>&1) && [ -z "$out" ]; then
  echo "ok: desktop-file-validate has nothing to say"
else
  fail "desktop-file-validate: $out"
fi
grep -qx 'Exec=juegoquiz' "$desktop" || fail "the desktop entry does not start juegoquiz"
grep -qx 'Icon=juegoquiz' "$desktop" || fail "the desktop entry does not show the juegoquiz icon"
grep -Eq '^Categories=Game;' "$desktop" || fail "the desktop entry is not in the games"

# validate-tree reads the metadata as a software centre does, with the desktop entry and the
# icons it names. An error fails, and so does a warning but the one docs/package.md explains:
# the id is the program's name, not a reverse domain name, for the project has no domain.
accepted_warnings=" cid-desktopapp-is-not-rdns "
appstreamcli validate-tree --no-net "$root" >"$scratch/appstream.txt" 2>&1 || true
sed 's/^/   appstreamcli: /' "$scratch/appstream.txt"
while read -r level tag; do
  case $level in
    E:) fail "appstreamcli reports the error $tag" ;;
    W:) [[ $accepted_warnings == *" $tag "* ]] || fail "appstreamcli warns $tag" ;;
  esac
done < <(awk '$1 ~ /^[EWIP]:$/ {print $1, $3}' "$scratch/appstream.txt")
grep -q 'Validation failed\|Validation was successful' "$scratch/appstream.txt" ||
  fail "appstreamcli did not validate"
metainfo=$root/usr/share/metainfo/juegoquiz.metainfo.xml
version=$("$root/usr/bin/juegoquiz" --version | awk '{print $2}')
grep -q "<release version=\"$version\" date=\"[0-9-]*\"/>" "$metainfo" ||
  fail "the metadata has no release $version"

# The programs carry no path of this checkout (where the build and its sources are): the scene
# is embedded and the fonts are read from the system's folder.
for program in juegoquiz juegoquiz-save; do
  strings -a "$root/usr/bin/$program" >"$scratch/$program.strings"
  if grep -F -e "$source" -e "$(cd "$build" && pwd)" "$scratch/$program.strings" >"$scratch/paths.txt"; then
    fail "/usr/bin/$program holds paths of the checkout: $(head -n 3 "$scratch/paths.txt")"
  else
    echo "ok: /usr/bin/$program holds no path of the checkout"
  fi
done
grep -qF /usr/share/fonts/truetype/dejavu "$scratch/juegoquiz.strings" ||
  fail "juegoquiz does not read the fonts from /usr/share/fonts/truetype/dejavu"

# The installed game plays from elsewhere: a headless game, saved.
cd "$scratch"
out=$(printf '%s\n' 'press BotonJugar' 'press BotonDificultadPrincipiante' 'press Pregunta1' \
  'press Pregunta1Respuesta1' 'dump saves' 'quit' |
  "$root/usr/bin/juegoquiz" --headless --data-dir "$scratch/data")
grep -q '"saves":1' <<<"$out" || fail "the installed game did not save: $out"
"$root/usr/bin/juegoquiz-save" check "$scratch/data/datos.dat" || fail "the save does not check"
[ "$failed" -eq 0 ] && echo "ok: the installed game played and saved from $scratch"
exit "$failed"
