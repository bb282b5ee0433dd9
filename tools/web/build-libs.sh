#!/usr/bin/env bash
# Builds the libraries the browser version links (zlib, tinyxml2, nlohmann-json,
# FreeType, SDL2, SDL2_image, SDL2_mixer, SDL2_ttf) from their Debian source
# packages with emscripten's CMake toolchain, into PREFIX. A library whose stamp
# is in PREFIX is not built again.
#   tools/web/build-libs.sh WORK_DIR PREFIX
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mkdir -p "$1" && cd "$1" && pwd)
prefix=$(mkdir -p "$2" && cd "$2" && pwd)
jobs=${PB_WEB_JOBS:-$(nproc)}

"$here/fetch-sources.sh" "$work" zlib tinyxml2 nlohmann-json3 freetype libsdl2 libsdl2-image \
    libsdl2-mixer libsdl2-ttf

# PACKAGE then the CMake options of its build.
build() {
    local pkg=$1
    shift
    [ -f "$prefix/stamps/$pkg" ] && return 0
    local src
    src=$(compgen -G "$work/src/$pkg-[0-9]*/" | head -n1)
    echo "web: building $pkg" >&2
    rm -rf "$work/lib-build/$pkg" && mkdir -p "$work/lib-build"
    emcmake cmake -S "$src" -B "$work/lib-build/$pkg" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
        -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$work/lib-build/$pkg.log" 2>&1 ||
        { tail -30 "$work/lib-build/$pkg.log" >&2; return 1; }
    cmake --build "$work/lib-build/$pkg" -j "$jobs" >>"$work/lib-build/$pkg.log" 2>&1 &&
        cmake --install "$work/lib-build/$pkg" >>"$work/lib-build/$pkg.log" 2>&1 ||
        { tail -30 "$work/lib-build/$pkg.log" >&2; return 1; }
    mkdir -p "$prefix/stamps" && touch "$prefix/stamps/$pkg"
}

# zlib's CMake file wants Windows resources the Debian tarball leaves out; its configure does not.
build_zlib() {
    [ -f "$prefix/stamps/zlib" ] && return 0
    echo "web: building zlib" >&2
    mkdir -p "$work/lib-build"
    (cd "$(compgen -G "$work/src/zlib-[0-9]*/" | head -n1)" &&
        emconfigure ./configure --static --prefix="$prefix" && emmake make -j "$jobs" libz.a &&
        emmake make install) >"$work/lib-build/zlib.log" 2>&1 ||
        { tail -30 "$work/lib-build/zlib.log" >&2; return 1; }
    mkdir -p "$prefix/stamps" && touch "$prefix/stamps/zlib"
}

build_zlib
build tinyxml2 -Dtinyxml2_BUILD_TESTING=OFF
build nlohmann-json3 -DJSON_BuildTests=OFF -DJSON_Install=ON
# On the zlib above: its own copy of zlib would clash with it at link time.
build freetype -DFT_DISABLE_ZLIB=OFF -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF
# Vendored: with stb_image decoding PNG and JPEG it needs no outside library, and its
# installed CMake file then asks for none.
build libsdl2-image -DSDL2IMAGE_VENDORED=ON -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=ON \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
    -DSDL2IMAGE_WEBP=OFF
build libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_FLAC=OFF \
    -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB \
    -DSDL2MIXER_CMD=OFF
build libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF
