#!/usr/bin/env bash
# Builds the web pages and measures them: bench/web/run.sh
set -eu
top=$(cd "$(dirname "$0")/../.." && pwd)
out=$top/build-web
"$top/web/build.sh" "$out" >/dev/null
mkdir -p "$out/driver"
cp "$top/tests/web/package.json" "$out/driver/"
[ -f "$out/driver/node_modules/playwright-core/package.json" ] || (cd "$out/driver" && npm install --no-audit --no-fund --loglevel=error)
node "$top/bench/web/measure.mjs" "$out/dist" "$out/driver"
