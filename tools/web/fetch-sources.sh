#!/usr/bin/env bash
# Downloads the Debian source packages the browser build compiles, into DIR/src,
# through a private apt configuration under DIR: its source entries are the
# machine's own binary entries turned into source entries. No system file changes.
#   tools/web/fetch-sources.sh DIR PACKAGE...
set -euo pipefail
dir=$(mkdir -p "$1" && cd "$1" && pwd)
shift
apt_dir=$dir/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/parts" "$dir/src"

# deb822 files: every "Types: deb" stanza also gets deb-src; one-line lists likewise.
shopt -s nullglob
for f in /etc/apt/sources.list.d/*.sources; do
    sed -E 's/^Types:.*$/Types: deb-src/' "$f" >"$apt_dir/parts/$(basename "$f")"
done
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    sed -n -E 's/^deb[[:space:]]/deb-src /p' "$f" >"$apt_dir/parts/$(basename "$f")"
done
apt=(apt-get -q -o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt_dir/parts/"
     -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache")
[ -n "$(ls "$apt_dir/lists" 2>/dev/null | grep -v partial)" ] || "${apt[@]}" update >&2
cd "$dir/src"
shopt -u nullglob
for pkg in "$@"; do
    # Unpacked once; a later run reuses the tree.
    if [ -z "$(compgen -G "$pkg-[0-9]*/")" ]; then
        # The newest version first; a mirror may lack it (a security update), so older ones follow.
        for version in $("${apt[@]/apt-get/apt-cache}" showsrc "$pkg" | sed -n 's/^Version: //p'); do
            "${apt[@]}" source "$pkg=$version" >&2 && break
        done
        [ -n "$(compgen -G "$pkg-[0-9]*/")" ] || { echo "cannot fetch the source of $pkg" >&2; exit 1; }
    fi
done
