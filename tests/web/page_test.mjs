// The page's small modules in plain Node: when frames run, which links open, how the canvas is
// sized, and how C++'s shapes become the renderer's vertex stream.
import assert from "node:assert/strict";
import { test } from "node:test";
import { Frames } from "../../web/js/frames.mjs";
import { openLink, safeLink } from "../../web/js/links.mjs";
import { Atlas } from "../../web/js/atlas.mjs";
import { Renderer, unpack, vertexWords } from "../../web/js/renderer.mjs";
import { devicePixels } from "../../web/js/viewport.mjs";
import { keepBackInTheGame } from "../../web/js/back.mjs";
import { safeInsets } from "../../web/js/safearea.mjs";

function fakeBrowserLoop() {
  const loop = { frames: [], timers: new Map(), nextTimer: 1 };
  loop.requestFrame = (f) => loop.frames.push(f);
  loop.setTimer = (f, ms) => {
    const id = loop.nextTimer++;
    loop.timers.set(id, { f, ms });
    return id;
  };
  loop.clearTimer = (id) => loop.timers.delete(id);
  loop.runFrames = () => {
    const due = loop.frames.splice(0);
    due.forEach((f) => f());
  };
  return loop;
}

test("frames: only while the game wants them", () => {
  const loop = fakeBrowserLoop();
  const wishes = [];
  const frames = new Frames(() => wishes.shift() ?? -1, { now: () => 0, ...loop });
  wishes.push(-1);
  frames.runNow();
  assert.equal(loop.frames.length, 0, "idle: no animation frame asked for");
  assert.equal(loop.timers.size, 0);

  wishes.push(0, 0, -1);
  frames.runNow();
  frames.wake();
  frames.wake();
  assert.equal(loop.frames.length, 1, "one request however often it is asked");
  loop.runFrames();
  loop.runFrames();
  assert.equal(frames.count, 4);
  assert.equal(loop.frames.length, 0, "stops when the game says nothing changes");

  wishes.push(250);
  frames.runNow();
  assert.deepEqual([...loop.timers.values()].map((t) => t.ms), [250], "a routine due later: a timer, no frames");
  assert.equal(loop.frames.length, 0);
  wishes.push(-1);
  frames.runNow();
  assert.equal(loop.timers.size, 0, "a later frame's wish replaces the earlier delay");

  wishes.push(NaN);
  frames.runNow();
  assert.equal(loop.frames.length + loop.timers.size, 0, "a wish that is not a number is idle");
  frames.stop();
  frames.wake();
  frames.runNow();
  assert.equal(frames.count, 7, "no frame after stop");
});

test("links: http and https open in a new tab without an opener; anything else is refused", () => {
  const table = [
    ["https://juegoquiz.example.org/privacidad", "https://juegoquiz.example.org/privacidad"],
    ["http://play.example.com/store/apps/details?id=x", "http://play.example.com/store/apps/details?id=x"],
    ["HTTPS://EXAMPLE.ORG", "https://example.org/"],
    ["javascript:alert(1)", null],
    [" javascript:alert(1)", null],
    ["data:text/html,<script>", null],
    ["file:///etc/passwd", null],
    ["intent://scan/#Intent;scheme=zxing;end", null],
    ["ftp://example.org/", null],
    ["/relative", null],
    ["", null],
  ];
  for (const [text, expected] of table) assert.equal(safeLink(text), expected, JSON.stringify(text));
  const opened = [];
  const lines = [];
  assert.equal(openLink("https://example.org/a b", { open: (...a) => opened.push(a), log: (l) => lines.push(l) }), true);
  assert.equal(openLink("javascript:x", { open: (...a) => opened.push(a), log: (l) => lines.push(l) }), false);
  assert.deepEqual(opened, [["https://example.org/a%20b", "_blank", "noopener,noreferrer"]]);
  assert.equal(lines.length, 1);
});

test("canvas size: the browser's device pixels when they agree with the ratio, else the product", () => {
  const device = (inlineSize, blockSize) => ({ inlineSize, blockSize });
  const table = [
    // CSS size, device box, ratio, expected
    [[390, 844], device(1170, 2532), 3, [1170, 2532]],
    [[411.43, 731.43], device(1080, 1920), 2.625, [1080, 1920]],  // the browser's exact rounding
    [[390, 844], device(390, 844), 3, [1170, 2532]],               // an emulated ratio
    [[390, 844], undefined, 3, [1170, 2532]],                      // no device box (Safari)
    [[0, 0], device(0, 0), 2, [1, 1]],                             // hidden: never a zero canvas
  ];
  for (const [css, box, ratio, expected] of table) {
    assert.deepEqual(devicePixels(css, box, ratio), expected, `${css} at ${ratio}`);
  }
});

function streamOf(renderer) {
  const words = new Uint32Array(renderer.stream, 0, renderer.used * vertexWords);
  const floats = new Float32Array(renderer.stream, 0, renderer.used * vertexWords);
  return Array.from({ length: renderer.used },
                    (_, i) => [floats[i * vertexWords], floats[i * vertexWords + 1], unpack(words[i * vertexWords + 2])]);
}

function heap(words) {
  const buffer = new ArrayBuffer(words * 4 + 64);
  return { u32: new Uint32Array(buffer), f32: new Float32Array(buffer), at: 4 };  // data from word 4
}

const noGl = { getContext: () => null, addEventListener: () => {}, width: 100, height: 100 };
const colour = (r, g, b, a) => (r | (g << 8) | (b << 16) | (a << 24)) >>> 0;

test("renderer: a rectangle is two triangles of its colour, in order", () => {
  const renderer = new Renderer(noGl, { log: () => {} });
  const h = heap(5);
  h.f32.set([10, 20, 30, 40], h.at);
  h.u32[h.at + 4] = colour(1, 2, 3, 255);
  renderer.rects(h.u32, h.f32, h.at, 1);
  const c = [1, 2, 3, 255];
  assert.deepEqual(streamOf(renderer), [[10, 20, c], [40, 20, c], [10, 60, c], [40, 20, c], [40, 60, c], [10, 60, c]]);
});

test("renderer: triangles by index, and a triangle with an index out of range is left out whole", () => {
  const renderer = new Renderer(noGl, { log: () => {} });
  const buffer = new ArrayBuffer(256);
  const u32 = new Uint32Array(buffer);
  const f32 = new Float32Array(buffer);
  // Three vertices from word 0, indices from word 16.
  [[0, 0, colour(255, 0, 0, 255)], [5, 0, colour(0, 255, 0, 255)], [0, 5, colour(0, 0, 255, 128)]].forEach(([x, y, c], i) => {
    f32[i * 3] = x;
    f32[i * 3 + 1] = y;
    u32[i * 3 + 2] = c;
  });
  u32.set([2, 1, 0, 0, 1, 3, 1, 2, 0, 1], 16);  // a good triangle, one with index 3, a good one, a stray index
  renderer.triangles(u32, 0, 3, 16, 10);
  assert.deepEqual(streamOf(renderer).map(([x, y]) => [x, y]), [[0, 5], [5, 0], [0, 0], [5, 0], [0, 5], [0, 0]]);
  assert.deepEqual(streamOf(renderer)[0][2], [0, 0, 255, 128]);
});

test("renderer: the stream grows for a frame of many shapes and keeps what it had", () => {
  const renderer = new Renderer(noGl, { log: () => {} });
  const count = 2000;  // 12000 vertices, more than the first buffer holds
  const buffer = new ArrayBuffer(count * 20);
  const u32 = new Uint32Array(buffer);
  const f32 = new Float32Array(buffer);
  for (let i = 0; i < count; ++i) {
    f32.set([i, i, 1, 1], i * 5);
    u32[i * 5 + 4] = colour(i & 255, 0, 0, 255);
  }
  renderer.rects(u32, f32, 0, count);
  const stream = streamOf(renderer);
  assert.equal(stream.length, count * 6);
  assert.deepEqual(stream[0], [0, 0, [0, 0, 0, 255]]);
  assert.deepEqual(stream.at(-1), [count - 1, count, [(count - 1) & 255, 0, 0, 255]]);
});

test("atlas: bitmaps never overlap each other or the solid texel, and a full atlas says so", () => {
  const atlas = new Atlas(64);
  const placed = [];
  for (const [w, h] of [[20, 10], [20, 10], [30, 12], [10, 10], [63, 5], [40, 30]]) {
    const spot = atlas.place(w, h);
    if (!spot) break;
    placed.push({ ...spot, w, h });
  }
  assert.ok(placed.length >= 4, `placed ${placed.length}`);
  const overlaps = (a, b) => a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
  for (const [i, a] of placed.entries()) {
    assert.ok(!overlaps(a, { x: 0, y: 0, w: 1, h: 1 }), "the solid texel is kept");
    assert.ok(a.x + a.w <= 64 && a.y + a.h <= 64, "inside the atlas");
    for (const b of placed.slice(i + 1)) assert.ok(!overlaps(a, b), `${JSON.stringify(a)} and ${JSON.stringify(b)}`);
  }
  assert.equal(atlas.place(64, 10), null, "wider than the atlas can ever hold");
  while (atlas.place(30, 10)) {}
  const generation = atlas.generation;
  atlas.clear();
  assert.notEqual(atlas.generation, generation, "what was placed before is known to be gone");
  assert.deepEqual(atlas.place(30, 10), { x: 0, y: 2 });
});

// A history with a back that takes one entry off and tells the page, as a browser does.
function fakeHistory(initial = null) {
  const h = { entries: [initial], listeners: [], left: false };
  h.history = {
    get state() { return h.entries.at(-1); },
    pushState: (state) => h.entries.push(state),
    back: () => {
      if (h.entries.length === 1) {
        h.left = true;  // back from the first entry: the page is gone
        return;
      }
      h.entries.pop();
      for (const f of [...h.listeners]) f();
    },
  };
  h.target = {
    addEventListener: (type, f) => h.listeners.push(f),
    removeEventListener: (type, f) => h.listeners.splice(h.listeners.indexOf(f), 1),
  };
  return h;
}

test("back: goes back in the game while there is anything to go back from, then leaves", () => {
  const h = fakeHistory();
  let panels = 2;  // two screens open above the menu
  const asked = [];
  keepBackInTheGame({ back: () => {
    asked.push(panels);
    if (panels === 0) return false;
    panels -= 1;
    return true;
  } }, h);
  assert.equal(h.entries.length, 2, "an entry of its own above the first");
  h.history.back();
  h.history.back();
  assert.equal(panels, 0);
  assert.equal(h.left, false, "each back went to the game");
  assert.equal(h.entries.length, 2, "and the entry is there for the next one");
  h.history.back();
  assert.equal(h.left, true, "from the menu, back leaves the page");
  assert.deepEqual(asked, [2, 1, 0]);
});

test("back: a page opened again on its own entry adds none", () => {
  const h = fakeHistory({ juegoquiz: "game" });
  keepBackInTheGame({ back: () => false }, h);
  assert.equal(h.entries.length, 1);
});

test("safe area: the probe's padding in backing-store pixels, nothing for what is not a length", () => {
  const style = { paddingTop: "47px", paddingRight: "0px", paddingBottom: "34.5px", paddingLeft: "" };
  assert.deepEqual(safeInsets({}, 3, () => style), { top: 141, right: 0, bottom: 104, left: 0 });
  assert.deepEqual(safeInsets({}, 2, () => ({ paddingTop: "-5px", paddingRight: "auto" })),
                   { top: 0, right: 0, bottom: 0, left: 0 });
});
