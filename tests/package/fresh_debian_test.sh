#!/usr/bin/env bash
# The Debian package on a new Debian 12 machine: a minimal root made by debootstrap, where
#   apt-get install ./juegoquiz_*.deb   brings in what the game needs, and nothing else is there,
#   juegoquiz --version                 runs,
#   juegoquiz --headless                plays a few lines through a pipe, as a player, and saves,
#   juegoquiz --quit-after-frames 300   opens its window under Xvfb (installed for the test),
#   juegoquiz-save check                loads the save the game wrote,
#   apt-get purge juegoquiz             leaves none of the package's files behind.
#   fresh_debian_test.sh DEB CACHE SCRATCH
# The new root is debootstrap's (--variant=minbase bookworm, with the updates and security
# suites a new machine has), kept in CACHE with the packages apt downloaded, and copied afresh
# for every run: a first run downloads about 100 MB, a later one nothing (CACHE's root is
# brought up to date when its package lists are a week old). Everything runs in a mount
# namespace of its own, so the root's /proc goes away with the test, however it ends.
# Exits 77 (skipped) when not root or without debootstrap and unshare.
set -euo pipefail
deb=$1 cache=$2 scratch=$3
[ "$(id -u)" -eq 0 ] || { echo "skipped: debootstrap and chroot need root"; exit 77; }
for tool in debootstrap unshare chroot; do
  command -v "$tool" >/dev/null || { echo "skipped: no $tool (scripts/setup.sh test installs debootstrap)"; exit 77; }
done
[ -f "$deb" ] || { echo "FAILED: no package at $deb (scripts/package makes it)"; exit 1; }

if [ -z "${JUEGOQUIZ_IN_NAMESPACE:-}" ]; then
  JUEGOQUIZ_IN_NAMESPACE=1 exec unshare --mount --propagation private -- bash "$0" "$@"
fi

mirror=http://deb.debian.org/debian
start=$SECONDS
mkdir -p "$cache"
# step NAME: the time since the last step, and the CPU time of every command so far, from
# bash's `times`, which must run in this shell itself (a subshell has no children of ours).
last=$SECONDS
step() {
  times >"$cache/.times"
  local cpu
  cpu=$(tail -n 1 "$cache/.times" | awk '{ t = 0; for (i = 1; i <= 2; ++i) { split($i, p, /[ms]/); t += p[1] * 60 + p[2] } printf "%.1f", t }')
  echo "== $1 ($((SECONDS - last)) s; ${cpu} CPU-s so far)"
  last=$SECONDS
}

exec 8>"$cache/.lock"
flock 8
pristine=$cache/bookworm
if [ ! -x "$pristine/usr/bin/apt-get" ]; then
  echo "== making a new Debian 12 root in $pristine (debootstrap, about 50 MB)"
  rm -rf "$pristine" "$pristine.new"
  mkdir -p "$cache/debootstrap"
  debootstrap --variant=minbase --cache-dir="$(cd "$cache/debootstrap" && pwd)" bookworm \
    "$pristine.new" "$mirror" >"$cache/debootstrap.log" 2>&1 ||
    { tail -n 20 "$cache/debootstrap.log"; echo "FAILED: debootstrap"; exit 1; }
  cat >"$pristine.new/etc/apt/sources.list" <<EOF
deb $mirror bookworm main
deb $mirror bookworm-updates main
deb http://deb.debian.org/debian-security bookworm-security main
EOF
  mv "$pristine.new" "$pristine"
  step "debootstrap done"
fi
if [ -z "$(find "$pristine/var/lib/apt/lists" -maxdepth 0 -mtime -7 2>/dev/null)" ] ||
  [ ! -f "$pristine/var/lib/apt/lists/.juegoquiz-updated" ]; then
  cp /etc/resolv.conf "$pristine/etc/resolv.conf"
  chroot "$pristine" apt-get update -qq >"$cache/update.log" 2>&1 ||
    { tail -n 20 "$cache/update.log"; echo "FAILED: apt-get update in the new root"; exit 1; }
  touch "$pristine/var/lib/apt/lists" "$pristine/var/lib/apt/lists/.juegoquiz-updated"
  step "package lists brought up to date"
fi

rm -rf "$scratch"
mkdir -p "$scratch"
root=$scratch/root
cp -a --reflink=auto "$pristine" "$root"
cp /etc/resolv.conf "$root/etc/resolv.conf"
# apt's downloads are kept in CACHE, so a later run needs no network.
mkdir -p "$cache/archives/partial"
mount --bind "$cache/archives" "$root/var/cache/apt/archives"
mount -t proc proc "$root/proc"
# Nothing installed here starts a service.
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod 0755 "$root/usr/sbin/policy-rc.d"
chroot "$root" useradd --create-home --shell /bin/bash jugador
step "a new root in $root"

failed=0
fail() {
  echo "FAILED: $*"
  failed=1
}
as_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive "$@"; }
# As a player in a terminal: a login's environment, nothing of this machine's.
as_player() {
  chroot --userspec=jugador:jugador "$root" env -i HOME=/home/jugador USER=jugador \
    PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games LANG=C.UTF-8 sh -c 'cd && "$@"' sh "$@"
}

cp "$deb" "$root/tmp/"
name=$(basename "$deb")
size=$(stat -c %s "$deb")
echo "package: $name, $((size / 1024)) KiB, installs $(dpkg-deb -f "$deb" Installed-Size) KiB;" \
  "depends on: $(dpkg-deb -f "$deb" Depends)"
before=$(as_root dpkg-query -W -f '${Package}\n' | sort)
if ! as_root apt-get install -y --no-install-recommends "/tmp/$name" >"$scratch/install.log" 2>&1; then
  tail -n 30 "$scratch/install.log"
  echo "FAILED: apt-get install ./$name"
  exit 1
fi
grep -E '^(Need to get|After this operation)' "$scratch/install.log" || true
added=$(comm -13 <(echo "$before") <(as_root dpkg-query -W -f '${Package}\n' | sort))
echo "apt-get install brought in $(($(wc -l <<<"$added") - 1)) packages besides juegoquiz"
step "apt-get install ./$name"

version=$(as_player juegoquiz --version) || fail "juegoquiz --version exits $?"
[ "$version" = "juegoquiz $(dpkg-deb -f "$deb" Version)" ] || fail "juegoquiz --version says '$version'"
echo "juegoquiz --version: $version"

# A short game through a pipe, from the player's home, with no --data-dir: the save goes where
# a player's does.
out=$(printf '%s\n' 'press BotonJugar' 'press BotonDificultadPrincipiante' 'press Pregunta1' \
  'press Pregunta1Respuesta1' 'dump saves' 'quit' | as_player juegoquiz --headless) ||
  fail "juegoquiz --headless exits $?"
echo "headless: $out"
[ "$(wc -l <<<"$out")" -eq 1 ] && grep -q '"saves":1' <<<"$out" || fail "the headless game did not save once"
save=/home/jugador/.local/share/juegoquiz/datos.dat
[ -f "$root$save" ] || fail "no save at $save"
# The save holds the answer, whichever way it went.
record=$(as_player juegoquiz-save decode "$save") || fail "juegoquiz-save decode exits $?"
grep -Eq '"Pregunta1CorrectaIncorrecta": *"[^"]+"' <<<"$record" ||
  fail "the save does not hold the answer to the first question"
step "a headless game"

if ! as_root apt-get install -y --no-install-recommends xvfb xauth >"$scratch/xvfb.log" 2>&1; then
  tail -n 30 "$scratch/xvfb.log"
  fail "apt-get install xvfb xauth"
fi
step "Xvfb installed"
if as_player timeout 120 xvfb-run -a -s "-screen 0 1080x1920x24" juegoquiz --quit-after-frames 300 \
  >"$scratch/window.log" 2>&1; then
  echo "the window ran 300 frames under Xvfb"
else
  fail "the window under Xvfb exits $?: $(tail -n 5 "$scratch/window.log")"
fi
step "the window for 300 frames"

check=$(as_player juegoquiz-save check "$save" 2>&1) || fail "juegoquiz-save check: $check"
echo "juegoquiz-save check: $check"

# Purge: every file the package put there goes; a folder stays only when something else is
# in it or another package owns it.
as_root dpkg -L juegoquiz >"$scratch/files.txt"
as_root apt-get purge -y juegoquiz >"$scratch/purge.log" 2>&1 || fail "apt-get purge juegoquiz"
left=()
while IFS= read -r path; do
  [ -n "$path" ] && [ "$path" != /. ] || continue
  if [ -d "$root$path" ] && [ ! -L "$root$path" ]; then
    [ -n "$(ls -A "$root$path")" ] || as_root dpkg -S "$path" >/dev/null 2>&1 || left+=("$path/ (empty)")
  elif [ -e "$root$path" ] || [ -L "$root$path" ]; then
    left+=("$path")
  fi
done <"$scratch/files.txt"
if [ ${#left[@]} -eq 0 ]; then
  echo "apt-get purge: none of the package's $(wc -l <"$scratch/files.txt") paths left"
else
  fail "apt-get purge left: ${left[*]}"
fi
as_root dpkg-query -W -f '${db:Status-Abbrev}' juegoquiz 2>/dev/null | grep -q . &&
  fail "dpkg still knows juegoquiz: $(as_root dpkg-query -W -f '${db:Status-Abbrev}' juegoquiz)"
step "purged"

umount "$root/proc" "$root/var/cache/apt/archives"
[ "$failed" -eq 0 ] && rm -rf "$root"
echo "fresh Debian: $((SECONDS - start)) s in all"
exit "$failed"
