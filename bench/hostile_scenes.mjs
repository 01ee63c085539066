// Scenes that ask one frame for as much drawing as they can, each value within the documented
// limits: canvas-covering pictures by the ten thousand, parts that each need a bitmap of their
// own, tiny pictures by the hundred thousand, long texts at the largest size, and nested button
// looks that multiply their scales. Each case comes three ways:
//   NAME        everything shown at load, as the attack wrote it (the checker refuses most);
//   NAME-load   as much of it as the checker lets a scene show at load;
//   NAME-later  all of it under a hidden object that the button "Mostrar" shows.
// bench/hostile.sh plays each in the driver (a screenshot) and in the window, and reports time
// and peak memory.
//
//   node bench/hostile_scenes.mjs DIR     writes DIR/NAME.json and DIR/NAME.txt (driver script)
import { mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";

const dir = process.argv[2];
if (!dir) {
  console.error("usage: node bench/hostile_scenes.mjs DIR");
  process.exit(2);
}
mkdirSync(dir, { recursive: true });

// What a frame may draw at load (host/scene/Limits.h): items, and canvases of area.
const mostItems = 20000;
const mostCanvases = 64;
const shot = "frames 1\nscreenshot shot.png\nquit\n";

function write(name, objects, { script = shot, extra = {} } = {}) {
  const scene = { scene: "Hostil", ...extra, objects };
  writeFileSync(join(dir, `${name}.json`), JSON.stringify(scene));
  writeFileSync(join(dir, `${name}.txt`), script);
}

// The three ways of a case of `count` objects made by `make`, `fit` of which the checker
// lets a scene show at load.
function threeWays(name, count, fit, make) {
  const all = Array.from({ length: count }, (_, i) => make(i));
  write(name, all);
  write(`${name}-load`, all.slice(0, Math.min(fit, count)));
  const hidden = [
    { name: "Todo", rect: [0, 0, 540, 960], shown: false },
    ...all.map((o) => ({ parent: "Todo", ...o })),
    {
      name: "Mostrar",
      rect: [0, 0, 40, 40],
      image: { shape: "rect" },
      button: { calls: [{ object: "Todo", setActive: true }] },
    },
  ];
  write(`${name}-later`, hidden, { script: "press Mostrar\n" + shot });
}

const picture = (shape, rect, extra = {}) => (i) => ({
  name: `P${i}`,
  rect,
  image: { shape, rgba: [0.9, 0.3, 0.2, 1], ...extra },
});

// The attack's: pictures far larger than the canvas, centred on it or from its corner.
const around = [-5000, -5000, 10000, 10000];
threeWays("bursting", 10000, mostCanvases, picture("creature_bursting", around));
threeWays("bursting-many", 99990, mostCanvases, picture("creature_bursting", around));
threeWays("bursting-corner", 32000, mostCanvases, picture("creature_bursting", [0, 0, 10000, 10000]));
// Pictures that turn (triangles every frame) and soft shadows, translucent, over the canvas.
threeWays("spinner", 99990, mostCanvases, picture("spinner", around, { radius: 10000, rgba: [0.2, 0.6, 0.3, 0.5] }));
threeWays("shadow", 99990, mostCanvases, picture("shadow", around, { radius: 10000, rgba: [0, 0, 0, 0.3] }));
// Parts that differ in size, so that each needs a coverage bitmap of its own.
threeWays("circles", 99990, mostCanvases, (i) => ({
  name: `P${i}`,
  rect: [-200 + (i % 97) * 0.37, -200 + (i % 89) * 0.41, 900 + (i % 1000) * 0.5, 1300],
  image: { shape: "circle", rgba: [0.2, 0.4, 0.9, 0.5] },
}));
// Tiny pictures by the hundred thousand: the cost of an item, whatever its size.
threeWays("tiny", 99990, mostItems, (i) => ({
  name: `P${i}`,
  rect: [(i % 540) + 0.3, Math.floor(i / 540) * 5 + 0.7, 3, 3],
  image: { shape: "creature_bursting" },
}));
// Long texts, each its own, at the largest size a label may have: as many as a file holds.
threeWays("texts", 7500, mostCanvases, (i) => ({
  name: `T${i}`,
  rect: [0, 0, 540, 960],
  label: { text: `${i} ` + "Wm ".repeat(1360), size: 512, rgba: [0, 0, 0, 1] },
}));
// Nested buttons whose chosen look scales each by 4, each pressed: 4^63 at the innermost.
const nested = Array.from({ length: 63 }, (_, i) => ({
  name: `B${i}`,
  ...(i > 0 ? { parent: `B${i - 1}` } : {}),
  rect: i > 0 ? [1, 1, 10, 10] : [100, 100, 20, 20],
  image: { shape: "roundrect", radius: 3 },
  button: { calls: [] },
  look: "big",
}));
write("nested-chosen", nested, {
  extra: { looks: { big: { chosen: { scale: 4 } } } },
  script: nested.map((b) => `press ${b.name}\n`).join("") + shot,
});
