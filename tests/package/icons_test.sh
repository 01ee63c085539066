#!/usr/bin/env bash
# The launcher icons the build drew (app/icons) are the page's home-screen icon
# (web/tools/make-icons.mjs) at every size, and the scalable one draws what the PNGs show.
#   icons_test.sh HICOLOR_DIR SOURCE_DIR SCRATCH
# Exits 77 (skipped) without node or rsvg-convert (librsvg2-bin): scripts/setup.sh test
# installs both.
set -euo pipefail
icons=$1 source=$2 scratch=$3
here=$(dirname "$0")
sizes=(48 64 128 256 512)
for tool in node rsvg-convert; do
  command -v "$tool" >/dev/null || { echo "skipped: no $tool"; exit 77; }
done
rm -rf "$scratch"
mkdir -p "$scratch"
node "$source/web/tools/make-icons.mjs" "$scratch/page" "${sizes[@]}"

failed=0
# compare WHAT A B SHARE: at most SHARE of the pixels far apart, the same three flat colours
# (the background, the disc and the star).
compare() {
  echo -n "$1: "
  node "$here/compare-png.mjs" "$2" "$3" 4 "$4" 3 || failed=1
}

# Both are painted with anti-aliased edges, which two rasterisers shade a little differently,
# and draw/'s star has its inner corners at 0.40 of its radius where the page's has 0.42: about
# half a percent of the picture. Edges weigh more the smaller the icon (about 2.5 / SIZE).
# A disc or star moved or resized by a hundredth of the side goes past these.
for size in "${sizes[@]}"; do
  png=$icons/${size}x${size}/apps/juegoquiz.png
  [ -f "$png" ] || { echo "FAILED: no $png"; failed=1; continue; }
  compare "page's icon at $size" "$png" "$scratch/page/icon-$size.png" "$(awk -v s="$size" 'BEGIN {print 0.006 + 2.5 / s}')"
done

# The SVG, rendered by librsvg as a desktop does, is the picture the PNGs are: the same
# silhouettes, told apart only at their edges.
svg=$icons/scalable/apps/juegoquiz.svg
for size in 48 256 512; do
  rsvg-convert -w "$size" -h "$size" "$svg" -o "$scratch/svg-$size.png"
  compare "scalable icon at $size" "$icons/${size}x${size}/apps/juegoquiz.png" "$scratch/svg-$size.png" \
    "$(awk -v s="$size" 'BEGIN {print 0.001 + 1 / s}')"
done
exit "$failed"
