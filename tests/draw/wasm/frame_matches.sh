#!/usr/bin/env bash
# draw/ compiled to WebAssembly with Debian's emscripten makes the same frame as the native
# build: frame_dump's printout (batches, geometry to 1/64 px, hashes of the text bitmaps) is
# compared byte for byte. Each source compiles with the flags the browser build will use.
#   frame_matches.sh EMXX NODE SOURCE_DIR WORK_DIR NATIVE_FRAME_DUMP FONT_DIR
set -euo pipefail
emxx=$1 node=$2 src=$3 work=$4 native=$5 fonts=$6
rm -rf "$work" && mkdir -p "$work"
objects=()
for f in "$src"/draw/*.cpp "$src"/tests/draw/wasm/FrameDump.cpp; do
  o="$work/$(basename "$f" .cpp).o"
  "$emxx" -std=c++20 -O2 -Wall -Wextra -Wpedantic -Wshadow -Werror -c "$f" -I"$src" \
    -I/usr/include/stb -o "$o"
  objects+=("$o")
done
# One file (the wasm inside as base64) that reads the real font files through node; .cjs because
# emscripten writes CommonJS and the repository's package.json makes .js a module.
NODE_PATH=/usr/share/nodejs "$emxx" -O2 "${objects[@]}" -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 \
  -sSINGLE_FILE=1 -o "$work/frame_dump.cjs"
"$native" "$fonts" >"$work/native.txt"
"$node" "$work/frame_dump.cjs" "$fonts" >"$work/wasm.txt"
if ! cmp -s "$work/native.txt" "$work/wasm.txt"; then
  diff "$work/native.txt" "$work/wasm.txt" | head -20
  echo "frame_matches: the WebAssembly frame differs from the native one"
  exit 1
fi
echo "frame_matches: $(wc -l <"$work/native.txt") lines, the same in both builds"
