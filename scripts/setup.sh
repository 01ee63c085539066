#!/usr/bin/env bash
# Installs what juegoquiz needs on Debian 12, from Debian's packages only (and, for the browser
# tests, the npm packages that package-lock.json pins, into the project's own node_modules):
#   scripts/setup.sh play   what building and playing the game needs (the default)
#   scripts/setup.sh web    what building the browser version and serving it needs
#   scripts/setup.sh package  what building the Debian package needs (scripts/package)
#   scripts/setup.sh test   all of that, and what the tests, benchmarks and fuzzing need,
#                           headless Chromium and puppeteer-core included
# Safe to run again: packages already present are left alone, and nothing is downloaded then.
# Installs as root, or through sudo; without either it names the packages and the command to
# give to root, and exits 1. Everything it prints goes to standard error, so that
# `./scripts/play --headless | program` sees only the game's output.
set -euo pipefail
exec 3>&1 1>&2
cd "$(dirname "$0")/.."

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
# The Debian package: dpkg's tools for building one (dpkg-buildflags, dpkg-shlibdeps,
# dpkg-gencontrol); its tests check it with lintian, desktop-file-validate and appstreamcli,
# render the scalable icon with rsvg-convert and install it on a new Debian root (debootstrap).
package_packages=(dpkg-dev)
package_test_packages=(lintian desktop-file-utils appstream librsvg2-bin debootstrap)
# The browser build: emscripten compiles (the game, and the scene generator that node runs at
# build time, with the header-only stb_truetype and nlohmann/json), Node runs its tools and the
# page's server, fonttools cuts the fonts down to the quiz's characters; brotli (and gzip, which
# every Debian has) precompress the folder for a static host, zip packs it (./scripts/web --dist),
# qrencode draws the address for a phone (./scripts/web --lan).
web_packages=(cmake make emscripten nodejs fonttools fonts-dejavu-core libstb-dev nlohmann-json3-dev
              brotli zip qrencode)
# Its tests drive Chromium through puppeteer-core, which npm installs.
browser_test_packages=(chromium npm)

case ${1:-play} in
  play) wanted=("${play_packages[@]}") ;;
  web) wanted=("${web_packages[@]}") ;;
  package) wanted=("${play_packages[@]}" "${package_packages[@]}") ;;
  test)
    wanted=("${play_packages[@]}" "${test_packages[@]}" "${web_packages[@]}" "${browser_test_packages[@]}"
      "${package_packages[@]}" "${package_test_packages[@]}")
    ;;
  *)
    echo "usage: scripts/setup.sh [play|web|package|test]"
    exit 2
    ;;
esac

# Node.js from another source than Debian (NodeSource's, say) brings its own npm and conflicts
# with Debian's nodejs and npm: a working node and npm are enough.
installed() {
  case $1 in
    nodejs) command -v node >/dev/null 2>&1 && return 0 ;;
    npm) command -v npm >/dev/null 2>&1 && return 0 ;;
  esac
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

# puppeteer-core and what it needs, exactly as package-lock.json pins them, once per version of
# the lock file (node_modules/.juegoquiz-lock remembers which one is installed).
npm_packages() {
  [ "${1:-play}" = test ] || return 0
  local sum
  sum=$(sha256sum package-lock.json | cut -d' ' -f1)
  [ "$(cat node_modules/.juegoquiz-lock 2>/dev/null)" = "$sum" ] && return 0
  echo "setup: installing the browser tests' npm packages (puppeteer-core, about 60 MB) into node_modules"
  local npm_log
  npm_log=$(mktemp -t juegoquiz-npm.XXXXXX)
  if ! npm ci --no-audit --no-fund --ignore-scripts --loglevel=error >"$npm_log" 2>&1; then
    tail -n 30 "$npm_log"
    rm -f "$npm_log"
    echo "setup: npm ci failed (its last lines above)"
    exit 1
  fi
  rm -f "$npm_log"
  echo "$sum" >node_modules/.juegoquiz-lock
}

missing=()
for p in "${wanted[@]}"; do
  installed "$p" || missing+=("$p")
done
# A package named twice (cmake is in play and web) is installed once.
mapfile -t missing < <(printf '%s\n' "${missing[@]}" | awk 'NF && !seen[$0]++')
if [ ${#missing[@]} -eq 0 ]; then
  npm_packages "${1:-play}"
  exit 0
fi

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
echo "setup: this downloads up to about 250 MB (play), 130 MB (web) or 700 MB (test); it takes a few minutes"
start=$SECONDS
if ! { "${as_root[@]}" apt-get update -qq && "${as_root[@]}" "${install[@]}"; } >"$log" 2>&1; then
  tail -n 30 "$log"
  echo "setup: apt-get failed (its last lines above); still missing: ${missing[*]}"
  exit 1
fi
echo "setup: done in $((SECONDS - start)) s"
npm_packages "${1:-play}"
