#!/usr/bin/env bash
# Installs the Debian packages Stormlane needs to build, test and run, only those missing.
# Quick when everything is present (one dpkg-query); uses sudo when not run as root.
# With --balance it also installs what the balance report needs; with --web what the browser
# build and its test need (scripts/web.sh).
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libsdl2-mixer-dev sox libepoxy-dev libglm-dev libbullet-dev nlohmann-json3-dev libicu-dev
  libstb-dev libimgui-dev libgtest-dev libgmock-dev libbenchmark-dev
  libegl-dev libegl-mesa0 libgl1-mesa-dri xvfb xauth fonts-dejavu-core
  libmimalloc-dev clang libclang-rt-14-dev
)

# The balance report (scripts/balance.sh) draws its plot with matplotlib.
if [[ "${1:-}" == "--balance" ]]; then
  packages+=(python3-matplotlib)
fi
# The browser build: emscripten, dpkg-dev to unpack the libraries' source packages, PyICU for
# the culture table; its test: Debian's chromium and node's npm for puppeteer-core.
if [[ "${1:-}" == "--web" ]]; then
  packages+=(emscripten dpkg-dev python3-icu chromium)
  command -v node >/dev/null || packages+=(nodejs)
  command -v npm >/dev/null || packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
sudo=""
if [[ $(id -u) -ne 0 ]]; then
  command -v sudo >/dev/null || { echo "install-deps: need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
