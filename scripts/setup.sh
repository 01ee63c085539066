#!/usr/bin/env bash
# Installs what juegoquiz needs on Debian 12, from Debian's packages only:
#   scripts/setup.sh play   what building and playing the game needs (the default)
#   scripts/setup.sh test   that, and what the tests, benchmarks and fuzzing need
# Safe to run again: packages already present are left alone, and nothing is downloaded then.
# Installs as root, or through sudo; without either it names the packages and the command to
# give to root, and exits 1. Everything it prints goes to standard error, so that
# `./scripts/play --headless | program` sees only the game's output.
set -euo pipefail
exec 3>&1 1>&2

play_packages=(
  cmake g++ make pkg-config
  libsdl2-dev libstb-dev libpng-dev fonts-dejavu-core
  nlohmann-json3-dev libcli11-dev
)
test_packages=(
  clang libclang-rt-14-dev clang-format
  libgtest-dev libgmock-dev libbenchmark-dev
  mono-mcs mono-runtime
  xvfb xauth
)

case ${1:-play} in
  play) wanted=("${play_packages[@]}") ;;
  test) wanted=("${play_packages[@]}" "${test_packages[@]}") ;;
  *)
    echo "usage: scripts/setup.sh [play|test]"
    exit 2
    ;;
esac

missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

install=(apt-get install -y -qq --no-install-recommends "${missing[@]}")
tell_root() {
  echo "setup: missing Debian packages: ${missing[*]}; as root run: apt-get update && ${install[*]}"
  exit 1
}

# env passes DEBIAN_FRONTEND through sudo, which would otherwise drop it and let debconf ask.
if [ "$(id -u)" -eq 0 ]; then
  as_root=(env DEBIAN_FRONTEND=noninteractive)
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  as_root=(sudo -n env DEBIAN_FRONTEND=noninteractive)
elif command -v sudo >/dev/null 2>&1 && [ -t 0 ]; then
  echo "setup: installing ${missing[*]} needs root; sudo asks for your password"
  sudo -v || tell_root
  as_root=(sudo env DEBIAN_FRONTEND=noninteractive)
else
  tell_root
fi

# apt and dpkg print a line per package; they go to a log, shown only when something fails.
log=$(mktemp -t juegoquiz-setup.XXXXXX)
trap 'rm -f "$log"' EXIT
echo "setup: installing ${#missing[@]} Debian packages and what they need: ${missing[*]}"
echo "setup: this downloads up to about 250 MB (play) or 450 MB (test); it takes a few minutes"
start=$SECONDS
if ! { "${as_root[@]}" apt-get update -qq && "${as_root[@]}" "${install[@]}"; } >"$log" 2>&1; then
  tail -n 30 "$log"
  echo "setup: apt-get failed (its last lines above); still missing: ${missing[*]}"
  exit 1
fi
echo "setup: done in $((SECONDS - start)) s"
