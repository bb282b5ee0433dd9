# The default asset pack step, sourced by tools/bootstrap.sh: builds the generator in
# its own release folder and regenerates build/assets when the pack is missing or older
# than the manifest or the generator's sources.

pb_asset_pack_is_current() {
    local root=$1 stamp=$2 binary=$3
    [ -f "$stamp" ] || return 1
    local newer
    newer=$(find "$root/tools/assetgen" "$root/tools/skelgen" "$root/tools/pngfile" "$binary" \
        -type f -newer "$stamp" \
        2>/dev/null | head -n 1)
    [ -z "$newer" ]
}

pb_ensure_asset_pack() {
    local root=${pb_root:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}
    local build=$root/build/assetgen pack=$root/build/assets
    local binary=$build/tools/assetgen/assetgen stamp=$root/build/assets/.complete
    echo "asset pack: building the generator in $build"
    if [ ! -f "$build/build.ninja" ]; then
        cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPB_TESTS=OFF >/dev/null \
            || return 1
    fi
    cmake --build "$build" --target assetgen || return 1
    if pb_asset_pack_is_current "$root" "$stamp" "$binary"; then
        echo "asset pack: up to date in $pack"
        return 0
    fi
    echo "asset pack: generating into $pack"
    # A fresh folder, swapped in only when complete, so a failed run leaves no half pack
    # and assets dropped from the manifest do not linger.
    rm -rf "$pack.new"
    "$binary" "$root/tools/assetgen/manifest.txt" "$pack.new" || { rm -rf "$pack.new"; return 1; }
    rm -rf "$pack"
    mv "$pack.new" "$pack"
    touch "$stamp"
    echo "asset pack: ready in $pack"
}
