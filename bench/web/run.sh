#!/usr/bin/env bash
# Builds the web pages (the "web" preset, in build-web/) and measures them:
# bench/web/run.sh
set -eu
top=$(cd "$(dirname "$0")/../.." && pwd)
out=$top/build-web
(cd "$top" && cmake --preset web >/dev/null && cmake --build --preset web -j "$(nproc)" >/dev/null)
mkdir -p "$out/driver"
cp "$top/tests/web/package.json" "$out/driver/"
[ -f "$out/driver/node_modules/playwright-core/package.json" ] || (cd "$out/driver" && npm install --no-audit --no-fund --loglevel=error)
node "$top/bench/web/measure.mjs" "$out/dist" "$out/driver"
node "$top/bench/web/first_visit.mjs" "$out/dist" "$out/driver"
