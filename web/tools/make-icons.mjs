// The home-screen icons, drawn from a simple vector design at build time, so the build ships no
// image it did not make: the game's dark blue, a blue disc and a gold star, the colours of its
// menu. Everything that matters sits within the middle 80%, the part a launcher keeps when it
// cuts a "maskable" icon to a circle or a squircle.
//
//   node web/tools/make-icons.mjs OUT_DIR SIZE...      (writes OUT_DIR/icon-SIZE.png)
//
// Each pixel is the average of 4 x 4 samples, so the edges are smooth at every size; the output
// depends on nothing but the size, byte for byte.
import { mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { deflateSync } from "node:zlib";

const background = [0x17, 0x1c, 0x33];  // the game's background
const disc = [0x42, 0x78, 0xdb];        // its buttons
const star = [0xfa, 0xc7, 0x38];        // its stars

// A five-pointed star of outer radius `outer`, centred at (cx, cy), one point up.
function starPolygon(cx, cy, outer) {
  const inner = outer * 0.42;
  const points = [];
  for (let k = 0; k < 10; ++k) {
    const r = k % 2 ? inner : outer;
    const a = -Math.PI / 2 + (k * Math.PI) / 5;
    points.push([cx + r * Math.cos(a), cy + r * Math.sin(a)]);
  }
  return points;
}

function inside(polygon, x, y) {
  let crossings = false;
  for (let i = 0, j = polygon.length - 1; i < polygon.length; j = i++) {
    const [xi, yi] = polygon[i];
    const [xj, yj] = polygon[j];
    if ((yi > y) !== (yj > y) && x < ((xj - xi) * (y - yi)) / (yj - yi) + xi) crossings = !crossings;
  }
  return crossings;
}

export function drawIcon(size) {
  const c = size / 2;
  const discRadius = size * 0.36;
  const points = starPolygon(c, c * 1.04, size * 0.27);
  const rgb = new Uint8Array(size * size * 3);
  const samples = 4;
  for (let y = 0; y < size; ++y) {
    for (let x = 0; x < size; ++x) {
      const sum = [0, 0, 0];
      for (let sy = 0; sy < samples; ++sy) {
        for (let sx = 0; sx < samples; ++sx) {
          const px = x + (sx + 0.5) / samples;
          const py = y + (sy + 0.5) / samples;
          let colour = background;
          if ((px - c) ** 2 + (py - c) ** 2 <= discRadius ** 2) colour = disc;
          if (inside(points, px, py)) colour = star;
          for (let k = 0; k < 3; ++k) sum[k] += colour[k];
        }
      }
      for (let k = 0; k < 3; ++k) rgb[(y * size + x) * 3 + k] = Math.round(sum[k] / samples ** 2);
    }
  }
  return rgb;
}

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
  const out = Buffer.alloc(12 + data.length);
  out.writeUInt32BE(data.length, 0);
  out.write(type, 4, "latin1");
  Buffer.from(data).copy(out, 8);
  out.writeUInt32BE(crc32(out.subarray(4, 8 + data.length)), 8 + data.length);
  return out;
}

// An 8-bit RGB PNG.
export function encodePng(width, height, rgb) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header.set([8, 2, 0, 0, 0], 8);  // depth 8, colour type RGB, deflate, no filter, no interlace
  const rows = Buffer.alloc(height * (1 + width * 3));
  for (let y = 0; y < height; ++y) {
    rows[y * (1 + width * 3)] = 0;
    Buffer.from(rgb.buffer, rgb.byteOffset + y * width * 3, width * 3).copy(rows, y * (1 + width * 3) + 1);
  }
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk("IHDR", header),
    chunk("IDAT", deflateSync(rows, { level: 9 })),
    chunk("IEND", Buffer.alloc(0)),
  ]);
}

const [out, ...sizes] = process.argv.slice(2);
if (!out || sizes.length === 0 || sizes.some((s) => !/^\d+$/.test(s) || +s < 16 || +s > 2048)) {
  console.error("usage: node web/tools/make-icons.mjs OUT_DIR SIZE...   (16 to 2048 pixels)");
  process.exit(2);
}
mkdirSync(out, { recursive: true });
for (const size of sizes.map(Number)) writeFileSync(join(out, `icon-${size}.png`), encodePng(size, size, drawIcon(size)));
