#!/usr/bin/env bash
# Builds the generators' web pages: web/build.sh [OUT]
# Compiles the same sources as the native programs, plus the web host, with
# Emscripten into OUT/obj and writes the pages to OUT/dist (OUT defaults to
# build-web/ at the top of the tree). OUT/dist is what a web server serves.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$top/build-web}
mkdir -p "$out/obj" "$out/dist"
out=$(cd "$out" && pwd)
obj=$out/obj
dist=$out/dist

for tool in em++ node; do
    command -v "$tool" >/dev/null || { echo "web/build.sh: $tool is missing (see scripts/setup.sh, WEB_PACKAGES)" >&2; exit 1; }
done
/usr/bin/python3 -c 'import fontTools.subset, brotli' 2>/dev/null ||
    { echo "web/build.sh: python3-fonttools and python3-brotli are missing (see scripts/setup.sh, WEB_PACKAGES)" >&2; exit 1; }
# emcc's optimiser runs under node and needs Debian's node modules.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# The JSON library is header only; only its own folder is shown to em++, so
# that the system's other headers never mix with Emscripten's.
mkdir -p "$obj/include"
ln -sfn /usr/include/nlohmann "$obj/include/nlohmann"
cxxflags=(-std=c++20 -fexceptions -O2 -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Werror -I"$top" -I"$obj/include")
linkflags=(-O2 -fexceptions -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sENVIRONMENT=web
           -sEXPORTED_FUNCTIONS=_main -sFILESYSTEM=0)

shopt -s nullglob
sources=("$top"/platform/*.cpp "$top"/winkit/*.cpp "$top"/rules/*.cpp "$top"/steps/*.cpp "$top"/sheet/*.cpp "$top"/programs/driver.cpp
         "$top"/platform/web/*.cpp "$top"/programs/web_main.cpp)

# An object is up to date when it is newer than its source and every header
# the last compilation read.
up_to_date() {
    local o=$1 d=${1%.o}.d dep
    [ -f "$o" ] && [ -f "$d" ] || return 1
    for dep in $(sed -e 's/^[^:]*://' -e 's/\\$//' "$d"); do
        [ "$dep" -ot "$o" ] || return 1
    done
}

compile() {
    local src=$1 rel o
    rel=${src#"$top"/}
    o=$obj/${rel//\//_}
    o=${o%.cpp}.o
    up_to_date "$o" && return 0
    em++ "${cxxflags[@]}" -MMD -MF "${o%.o}.d" -c "$src" -o "$o" || { echo "web/build.sh: em++ failed on $rel" >&2; return 1; }
}

pids=()
objects=()
jobs=$(nproc)
failed=0
for src in "${sources[@]}"; do
    rel=${src#"$top"/}
    o=$obj/${rel//\//_}
    objects+=("${o%.cpp}.o")
    compile "$src" &
    pids+=($!)
    if [ ${#pids[@]} -ge "$jobs" ]; then
        wait "${pids[0]}" || failed=1
        pids=("${pids[@]:1}")
    fi
done
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
[ "$failed" -eq 0 ] || exit 1

# Objects of sources that are gone must not be linked.
for o in "$obj"/*.o; do
    case " ${objects[*]} " in *" $o "*) ;; *) rm -f "$o" "${o%.o}.d" ;; esac
done

em++ "${objects[@]}" "${linkflags[@]}" -o "$dist/chargen.js"

# The pages: the start page, one page per program, style, scripts and font.
cp "$top"/web/index.html "$top"/web/chargen.css "$top"/web/*.mjs "$dist/"
rm -f "$dist/serve.mjs"
while read -r program what; do
    sed -e "s/@PROGRAM@/$program/g" -e "s/@WHAT@/$what/g" "$top/web/program.html" \
        > "$dist/$(printf '%s' "$program" | tr '[:upper:]' '[:lower:]').html"
done <<'LIST'
HUMANGEN Pure Strain Human
ALTERGEN Altered Human
BEASTGEN Mutated Animal
LIST

# The screen font: the code page 437 glyphs of DejaVu Sans Mono, so that the
# page draws the same everywhere without fetching anything.
font=/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf
if [ ! -f "$dist/cp437.woff2" ] || [ "$font" -nt "$dist/cp437.woff2" ] || [ "$top/web/cp437.mjs" -nt "$dist/cp437.woff2" ]; then
    node --input-type=module -e "import { GLYPHS } from '$top/web/cp437.mjs'; process.stdout.write(GLYPHS.join(''));" \
        > "$obj/glyphs.txt"
    /usr/bin/python3 -m fontTools.subset "$font" --text-file="$obj/glyphs.txt" --flavor=woff2 \
        --layout-features='' --no-hinting --name-IDs='*' --drop-tables+=FFTM --output-file="$dist/cp437.woff2"
fi
echo "web pages in $dist"
