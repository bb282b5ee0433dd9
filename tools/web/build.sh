#!/usr/bin/env bash
# Builds the browser version into build/web/site: the libraries (once, cached in
# build/web/prefix), then the game with emscripten, then the page beside it.
# Needs the asset pack in build/assets.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
web=$root/build/web
prefix=$web/prefix
# emscripten's JavaScript tools need Debian's node modules (acorn), which a Node.js
# from elsewhere does not look for.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

"$root/tools/web/build-libs.sh" "$web" "$prefix"

game=$web/game
if [ ! -f "$game/build.ninja" ]; then
    emcmake cmake -S "$root" -B "$game" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPB_TESTS=OFF \
        -DCMAKE_CXX_FLAGS="-fexceptions -include $root/tools/web/compat/float_charconv.h" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
        -DPB_COMPILE_JOBS="${PB_WEB_JOBS:-$(nproc)}" >"$web/game-configure.log" 2>&1 ||
        { tail -30 "$web/game-configure.log" >&2; rm -rf "$game"; exit 1; }
fi
cmake --build "$game" --target cubbynestling_web

site=$web/site
mkdir -p "$site"
cp "$root/tools/web/index.html" "$site/index.html"
for f in cubbynestling.js cubbynestling.wasm cubbynestling.data; do
    # A link, not a copy: the pack is large and the server reads through it.
    ln -sf "$game/app/web/$f" "$site/$f"
done
echo "web: built $site" >&2
