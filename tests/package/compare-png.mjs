// Compares two 8-bit PNG pictures of the same size (RGB or RGBA, as libpng, the page's icon
// tool and rsvg-convert write them) and says how far apart they are:
//   node compare-png.mjs A.png B.png MEAN SHARE [FLAT]
// prints the mean difference per channel (0 to 255) and the share of pixels where some channel
// differs by more than 32, and exits 1 when the mean is above MEAN or the share above SHARE, or
// when the FLAT commonest colours of each (the flat areas of a picture) are not the same.
// Anti-aliased edges differ a little between two rasterisers; a shape moved or resized differs
// in many pixels at once, and a colour changed changes a flat area's colour.
import { readFileSync } from "node:fs";
import { decodePng } from "../web/png.mjs";

// The picture's colours without its alpha: the icons are compared as they show on a background.
function decode(path) {
  const { width, height, pixels } = decodePng(readFileSync(path));
  const rgb = new Uint8Array(width * height * 3);
  for (let p = 0; p < width * height; ++p) rgb.set(pixels.subarray(p * 4, p * 4 + 3), p * 3);
  return { width, height, rgb };
}

function commonest(picture, count) {
  const seen = new Map();
  for (let p = 0; p < picture.width * picture.height; ++p) {
    const key = Array.from(picture.rgb.subarray(p * 3, p * 3 + 3), (v) => v.toString(16).padStart(2, "0")).join("");
    seen.set(key, (seen.get(key) ?? 0) + 1);
  }
  return [...seen].sort((x, y) => y[1] - x[1]).slice(0, count).map(([key]) => `#${key}`).sort();
}

const [pathA, pathB, meanLimit, shareLimit, flat = "0"] = process.argv.slice(2);
if (!pathA || !pathB || !(+meanLimit >= 0) || !(+shareLimit >= 0) || !/^\d+$/.test(flat)) {
  console.error("usage: node compare-png.mjs A.png B.png MEAN SHARE [FLAT]");
  process.exit(2);
}
const a = decode(pathA);
const b = decode(pathB);
if (a.width !== b.width || a.height !== b.height) {
  console.log(`${pathA} is ${a.width}x${a.height}, ${pathB} is ${b.width}x${b.height}`);
  process.exit(1);
}
let sum = 0;
let far = 0;
for (let p = 0; p < a.width * a.height; ++p) {
  let most = 0;
  for (let k = 0; k < 3; ++k) {
    const d = Math.abs(a.rgb[p * 3 + k] - b.rgb[p * 3 + k]);
    sum += d;
    most = Math.max(most, d);
  }
  if (most > 32) ++far;
}
const mean = sum / (a.width * a.height * 3);
const share = far / (a.width * a.height);
const flatA = commonest(a, +flat).join(" ");
const flatB = commonest(b, +flat).join(" ");
const ok = mean <= +meanLimit && share <= +shareLimit && flatA === flatB;
console.log(`${a.width}x${a.height}: mean difference ${mean.toFixed(3)} (at most ${meanLimit}), ` +
            `${(share * 100).toFixed(2)}% of pixels far apart (at most ${(shareLimit * 100).toFixed(2)}%)` +
            (+flat ? `, commonest colours ${flatA}` + (flatA === flatB ? "" : ` against ${flatB}`) : "") +
            (ok ? "" : ": too different"));
process.exit(ok ? 0 : 1);
