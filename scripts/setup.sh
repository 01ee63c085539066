#!/usr/bin/env bash
# Installs what juegoquiz needs to build, test and play on Debian 12, from Debian's packages
# only. Safe to run again: packages already present are left alone. Runs as root, or through
# sudo when it is there.
set -euo pipefail

packages=(
  build-essential cmake g++ clang libclang-rt-14-dev clang-format pkg-config
  libsdl2-dev libsdl2-ttf-dev libpng-dev fonts-dejavu-core
  nlohmann-json3-dev libsimdjson-dev libcli11-dev libgtest-dev libgmock-dev libbenchmark-dev
  mono-mcs mono-runtime
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "setup: these packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
  exit 1
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
