#!/usr/bin/env bash
# Builds the libraries the WebAssembly build links (SDL2, SDL2_mixer, Bullet, Dear ImGui) from
# Debian's source packages with Debian's emscripten, into a cache outside the repo, and links
# the header-only libraries (glm, nlohmann-json, stb) into a folder of their own there (the web
# build must never see /usr/include as a whole). Each library's folder is named after its
# Debian version and emscripten's, so it is built once per machine and again only when one of
# them changes. Prints the cache folder on its last line.
#
#   scripts/web-deps.sh            (STORMLANE_WEB_CACHE: the cache, default ~/.cache/stormlane-web)
#
# Emscripten's own "ports" are not used: they download from the internet.
set -euo pipefail
cd "$(dirname "$0")/.."
cache=${STORMLANE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/stormlane-web}
jobs=${STORMLANE_WEB_JOBS:-$(($(nproc) < 6 ? $(nproc) : 6))}
export NODE_PATH=/usr/share/nodejs  # emcc's JavaScript tools find acorn there

emver=$(dpkg-query -W -f='${Version}' emscripten)
binary_version() { dpkg-query -W -f='${Version}' "$1" 2>/dev/null || apt-cache show "$1" | sed -n 's/^Version: //p' | head -n1; }
# The source version that made Debian's binary package (binNMU suffixes such as +b1 dropped).
source_version() { binary_version "$1" | sed 's/+b[0-9]*$//'; }

prefix="$cache/emscripten-$emver"
mkdir -p "$prefix" "$cache/src" "$cache/build"

# -- source packages through apt itself, with lists and sources of their own (the machine's
#    apt configuration is left as it is): the same archives as the machine's, as deb-src.
apt_dir="$cache/apt"
apt_opts=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o "Debug::NoLocking=1")
# The private folders belong to whoever runs this; apt's download user need not reach them.
[[ $(id -u) -ne 0 ]] || apt_opts+=(-o "APT::Sandbox::User=root")
fetch_source() { # SOURCE_PACKAGE VERSION -> prints the unpacked folder
  local name=$1 version=$2 work="$cache/src/$1_$2" dir
  if [[ -f "$work.done" ]]; then find "$work" -mindepth 1 -maxdepth 1 -type d | head -n1; return; fi
  if [[ ! -d "$apt_dir/lists/partial" ]]; then
    mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/sources.list.d"
    for f in /etc/apt/sources.list.d/*.sources; do
      [[ -f $f ]] && sed 's/^Types:.*/Types: deb-src/' "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
    done
    if [[ -f /etc/apt/sources.list ]]; then
      sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >"$apt_dir/sources.list.d/machine.list"
    fi
    apt-get "${apt_opts[@]}" update -qq >&2
  fi
  rm -rf "$work" && mkdir -p "$work"
  (cd "$work" && apt-get "${apt_opts[@]}" source -qq "$name=$version" >&2)
  touch "$work.done"
  find "$work" -mindepth 1 -maxdepth 1 -type d | head -n1
}

built() { [[ -f "$prefix/$1.built" ]]; }
mark_built() { touch "$prefix/$1.built"; }

# -- SDL2 with its own emscripten video, audio and input drivers (no threads)
sdl_version=$(source_version libsdl2-dev)
if ! built "libsdl2-$sdl_version"; then
  src=$(fetch_source libsdl2 "$sdl_version")
  echo "web-deps: SDL2 $sdl_version (its configure checks run emcc one by one: minutes)" >&2
  emcmake cmake -S "$src" -B "$cache/build/sdl2" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_THREADS=OFF >"$cache/build/sdl2.log" 2>&1 || { tail -n 30 "$cache/build/sdl2.log" >&2; exit 1; }
  cmake --build "$cache/build/sdl2" -j "$jobs" >>"$cache/build/sdl2.log" 2>&1
  cmake --install "$cache/build/sdl2" >>"$cache/build/sdl2.log" 2>&1
  mark_built "libsdl2-$sdl_version"
fi

# -- SDL2_mixer: WAV, and Ogg Vorbis through its bundled stb_vorbis decoder; nothing else
mixer_version=$(source_version libsdl2-mixer-dev)
if ! built "libsdl2-mixer-$mixer_version"; then
  src=$(fetch_source libsdl2-mixer "$mixer_version")
  echo "web-deps: SDL2_mixer $mixer_version" >&2
  emcmake cmake -S "$src" -B "$cache/build/mixer" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_WAVE=ON -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF \
    -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_CMD=OFF \
    >"$cache/build/mixer.log" 2>&1 || { tail -n 30 "$cache/build/mixer.log" >&2; exit 1; }
  cmake --build "$cache/build/mixer" -j "$jobs" >>"$cache/build/mixer.log" 2>&1
  cmake --install "$cache/build/mixer" >>"$cache/build/mixer.log" 2>&1
  mark_built "libsdl2-mixer-$mixer_version"
fi

# -- Bullet: the collision and dynamics libraries and LinearMath, single precision as Debian's
bullet_version=$(source_version libbullet-dev)
if ! built "bullet-$bullet_version"; then
  src=$(fetch_source bullet "$bullet_version")
  echo "web-deps: Bullet $bullet_version" >&2
  emcmake cmake -S "$src" -B "$cache/build/bullet" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF -DUSE_DOUBLE_PRECISION=OFF \
    -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF \
    -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF \
    -DINSTALL_LIBS=ON >"$cache/build/bullet.log" 2>&1 || { tail -n 30 "$cache/build/bullet.log" >&2; exit 1; }
  cmake --build "$cache/build/bullet" -j "$jobs" \
    --target BulletCollision BulletDynamics LinearMath >>"$cache/build/bullet.log" 2>&1
  mkdir -p "$prefix/lib" "$prefix/include/bullet"
  cp "$cache/build/bullet/src/BulletCollision/libBulletCollision.a" \
    "$cache/build/bullet/src/BulletDynamics/libBulletDynamics.a" \
    "$cache/build/bullet/src/LinearMath/libLinearMath.a" "$prefix/lib/"
  (cd "$src/src" && find . -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)
  mark_built "bullet-$bullet_version"
fi

# -- Dear ImGui (the inspector and frame statistics) with its SDL2 and OpenGL ES 3 back ends
imgui_version=$(source_version libimgui-dev)
if ! built "imgui-$imgui_version"; then
  src=$(fetch_source imgui "$imgui_version")
  echo "web-deps: Dear ImGui $imgui_version" >&2
  out="$cache/build/imgui"
  rm -rf "$out" && mkdir -p "$out" "$prefix/include/imgui/backends"
  for f in imgui.cpp imgui_draw.cpp imgui_tables.cpp imgui_widgets.cpp misc/cpp/imgui_stdlib.cpp \
    backends/imgui_impl_sdl.cpp backends/imgui_impl_opengl3.cpp; do
    em++ -O2 -DIMGUI_IMPL_OPENGL_ES3 -I"$src" -I"$prefix/include/SDL2" -c "$src/$f" \
      -o "$out/$(basename "$f" .cpp).o" &
  done
  wait
  emar rcs "$prefix/lib/libimgui.a" "$out"/*.o
  cp "$src"/imgui.h "$src"/imconfig.h "$src"/imgui_internal.h "$src"/imstb_*.h \
    "$src"/misc/cpp/imgui_stdlib.h "$prefix/include/imgui/"
  cp "$src"/backends/imgui_impl_sdl.h "$src"/backends/imgui_impl_opengl3.h "$prefix/include/imgui/backends/"
  mark_built "imgui-$imgui_version"
fi

# -- stb's image, image-writer and font rasterizer code (natively Debian's libstb): the headers'
#    implementations compiled once, from Debian's libstb-dev headers
stb_version=$(binary_version libstb-dev)
if ! built "stb-$stb_version"; then
  echo "web-deps: stb $stb_version" >&2
  out="$cache/build/stb"
  rm -rf "$out" && mkdir -p "$out"
  for lib in image image_write truetype; do
    upper=$(echo "$lib" | tr a-z A-Z)
    printf '#define STB_%s_IMPLEMENTATION\n#include <stb_%s.h>\n' "$upper" "$lib" >"$out/stb_$lib.c"
    emcc -O2 -isystem /usr/include/stb -c "$out/stb_$lib.c" -o "$out/stb_$lib.o"
  done
  emar rcs "$prefix/lib/libstb.a" "$out"/*.o
  mark_built "stb-$stb_version"
fi

# -- header-only libraries, each linked by itself
headers="$prefix/headers"
mkdir -p "$headers"
ln -sfn /usr/include/glm "$headers/glm"
ln -sfn /usr/include/nlohmann "$headers/nlohmann"
ln -sfn /usr/include/stb "$headers/stb"
echo "$prefix"
