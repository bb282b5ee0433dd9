# Shared set-up of ./play and ./test: sourced, not run.
# Installs missing Debian packages as root; otherwise names the one command to run.

pb_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

pb_missing_packages() {
    local pkg
    grep -v '^#' "$pb_root/tools/packages.txt" | while read -r pkg; do
        [ -n "$pkg" ] || continue
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || echo "$pkg"
    done
}

pb_ensure_packages() {
    local missing
    missing=$(pb_missing_packages | tr '\n' ' ')
    [ -z "${missing// /}" ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing packages. Run:"
        echo "  sudo apt-get install -y $missing"
        return 1
    fi
    echo "Installing: $missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq && apt-get install -y -qq $missing >/dev/null
}

# Configures (once) and builds BUILD_DIR with the extra cmake arguments given.
pb_build() {
    local dir=$1
    shift
    if [ ! -f "$dir/build.ninja" ]; then
        cmake -S "$pb_root" -B "$dir" -G Ninja -DPB_COMPILE_JOBS="$(nproc)" "$@" >/dev/null
    fi
    cmake --build "$dir"
}

# The default asset pack (generated into build/assets) brings its own step.
if [ -f "$pb_root/tools/assetgen/pack.sh" ]; then
    source "$pb_root/tools/assetgen/pack.sh"
fi
