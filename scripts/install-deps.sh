#!/usr/bin/env bash
# Installs the Debian packages a Stormlane command needs, only those missing: quick when all is
# present (one dpkg-query each). Installing uses apt-get, through sudo when not run as root.
#
#   scripts/install-deps.sh [play] [test] [xvfb] [balance] [--check]
#
#   play     building and playing the game (scripts/play.sh): the compiler, CMake and the
#            libraries; about 750 MB of packages on a fresh Debian 12
#   test     play, plus what the tests, the sanitizer build, the fuzz run and the formatting
#            check need (scripts/test.sh): GoogleTest, clang, clang-format 14, Xvfb; about
#            1.4 GB in all (the default)
#   xvfb     a virtual X server, for a window on a machine without a display
#   balance  play, plus the balance report's plot (scripts/balance.sh): matplotlib
#   web      play, plus the browser build and its test (scripts/web.sh, scripts/web-test.sh):
#            emscripten, dpkg-dev to unpack the libraries' source packages, PyICU for the
#            culture table, Debian's chromium, and node with npm for puppeteer-core
#   --check  install nothing: exit 1 when a package of those groups is missing
set -euo pipefail

play=(
  cmake ninja-build g++ pkg-config sox
  libsdl2-dev libsdl2-mixer-dev libasound2-dev libepoxy-dev libglm-dev libbullet-dev
  nlohmann-json3-dev libicu-dev libstb-dev libimgui-dev libmimalloc-dev
  libegl-mesa0 libgl1-mesa-dri fonts-dejavu-core
)
# clang-format-14: the formatting check's version (scripts/test.sh runs clang-format-14 by name).
test=(libgtest-dev libgmock-dev libegl-dev clang libclang-rt-14-dev clang-format-14)
xvfb=(xvfb xauth)
balance=(python3-matplotlib)
web=(emscripten dpkg-dev python3-icu chromium)
# node and npm may come from elsewhere than Debian's packages (whose npm would not install
# beside them): only missing commands are asked for.
command -v node >/dev/null || web+=(nodejs)
command -v npm >/dev/null || web+=(npm)

packages=() check=0 groups=0
for arg in "$@"; do
  case $arg in
    play) packages+=("${play[@]}") ;;
    test) packages+=("${play[@]}" "${test[@]}" "${xvfb[@]}") ;;
    xvfb) packages+=("${xvfb[@]}") ;;
    balance | --balance) packages+=("${play[@]}" "${balance[@]}") ;;
    web) packages+=("${play[@]}" "${web[@]}") ;;
    --check) check=1; continue ;;
    *) echo "install-deps: unknown group '$arg' (play, test, xvfb, balance, web, --check)" >&2; exit 2 ;;
  esac
  groups=1
done
((groups)) || packages+=("${play[@]}" "${test[@]}" "${xvfb[@]}")

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
((${#missing[@]} == 0)) && exit 0
((check)) && exit 1

echo "install-deps: installing ${missing[*]}"
sudo=()
if [[ $(id -u) -ne 0 ]]; then
  command -v sudo >/dev/null || { echo "install-deps: need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  sudo=(sudo)
fi
# sudo clears the environment: the setting that keeps apt from asking questions goes on its
# command line.
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
