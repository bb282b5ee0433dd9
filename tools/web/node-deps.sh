#!/usr/bin/env bash
# Installs the browser test's node modules (puppeteer-core, which drives the
# system Chromium) into build/web/node from the locked versions in tests/web;
# kept until the lock file changes.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
dir=$root/build/web/node
if [ -d "$dir/node_modules/puppeteer-core" ] && cmp -s "$root/tests/web/package-lock.json" "$dir/package-lock.json"; then
    exit 0
fi
command -v npm >/dev/null || { echo "web: npm is needed for the browser test" >&2; exit 1; }
mkdir -p "$dir"
cp "$root/tests/web/package.json" "$root/tests/web/package-lock.json" "$dir/"
# No install scripts: puppeteer-core downloads no browser, and none is wanted.
(cd "$dir" && npm ci --no-audit --no-fund --ignore-scripts --loglevel=error >&2)
