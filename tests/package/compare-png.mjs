// Compares two 8-bit PNG pictures of the same size (RGB or RGBA, as libpng, the page's icon
// tool and rsvg-convert write them) and says how far apart they are:
//   node compare-png.mjs A.png B.png MEAN SHARE [FLAT]
// prints the mean difference per channel (0 to 255) and the share of pixels where some channel
// differs by more than 32, and exits 1 when the mean is above MEAN or the share above SHARE, or
// when the FLAT commonest colours of each (the flat areas of a picture) are not the same.
// Anti-aliased edges differ a little between two rasterisers; a shape moved or resized differs
// in many pixels at once, and a colour changed changes a flat area's colour.
import { readFileSync } from "node:fs";
import { inflateSync } from "node:zlib";

function decode(path) {
  const bytes = readFileSync(path);
  const signature = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a];
  if (!signature.every((b, i) => bytes[i] === b)) throw new Error(`${path}: not a PNG`);
  let width = 0, height = 0, channels = 0;
  const data = [];
  for (let at = 8; at < bytes.length; ) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString("latin1", at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (type === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      const [depth, colour, , , interlace] = body.subarray(8, 13);
      channels = { 2: 3, 6: 4 }[colour];
      if (depth !== 8 || !channels || interlace !== 0)
        throw new Error(`${path}: only 8-bit RGB or RGBA, not interlaced`);
    } else if (type === "IDAT") {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const out = new Uint8Array(width * height * 3);
  let previous = new Uint8Array(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const row = Uint8Array.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? row[i - channels] : 0;
      const b = previous[i];
      const c = i >= channels ? previous[i - channels] : 0;
      let predictor = 0;
      if (filter === 1) predictor = a;
      else if (filter === 2) predictor = b;
      else if (filter === 3) predictor = (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c;
        const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        predictor = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      row[i] = (row[i] + predictor) & 0xff;
    }
    for (let x = 0; x < width; ++x)
      for (let k = 0; k < 3; ++k) out[(y * width + x) * 3 + k] = row[x * channels + k];
    previous = row;
  }
  return { width, height, rgb: out };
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
