// What the browser tests share: their prerequisites (a test that cannot run says why and is
// skipped, or fails when JUEGOQUIZ_REQUIRE_WEB=1, as ./scripts/test sets it), a server and a
// browser per test, the game's page, and where the canvas shows things in its screenshots.
import { existsSync } from "node:fs";
import { join } from "node:path";
import { findChromium, launchChromium, phone } from "./browser.mjs";
import { decodePng } from "./png.mjs";
import { startServer } from "../../web/serve.mjs";

export const requireWeb = process.env.JUEGOQUIZ_REQUIRE_WEB === "1";

export function cannotRun(reason) {
  console.log(`${requireWeb ? "FAILED" : "SKIPPED"}: ${reason}`);
  process.exit(requireWeb ? 1 : 77);
}

export function needSite(site) {
  if (!existsSync(join(site, "sw.js"))) {
    cannotRun(`no browser build in ${site}: build it with ./scripts/web or scripts/build.sh web`);
  }
}

export async function needBrowser(site) {
  if (!findChromium()) {
    cannotRun(process.env.CHROMIUM ? `CHROMIUM=${process.env.CHROMIUM} is not a program that can be run`
                                    : "no chromium on PATH (install Debian's chromium, or set CHROMIUM)");
  }
  try {
    await import("puppeteer-core");
  } catch {
    cannotRun("no puppeteer-core in node_modules: run `npm ci` in the project folder (scripts/setup.sh test does)");
  }
  needSite(site);
}

// Runs `body({ server, browser })` with a server on a free port and a fresh browser.
export async function withBrowser(site, scratch, body) {
  const server = await startServer({ root: site });
  let browser = null;
  try {
    browser = await launchChromium({ scratch });
    await body({ server, browser });
  } finally {
    await browser?.close();
    server.close();
    server.closeAllConnections?.();
  }
}

// A page of the game, loaded and drawn, on a phone (or another `viewport`). Console lines and page
// errors go to this test's output.
// The page gets at most kTestFramesPerSecond frames a second (paceFrames), unless `realFrames`:
// every drawn frame costs the test's software GPU (SwiftShader) tens of milliseconds of CPU, and
// nothing a case checks depends on the frame rate but the rate itself.
export const kTestFramesPerSecond = 15;

export async function openGame(browser, url, page = null, viewport = phone, { realFrames = false } = {}) {
  page = page ?? (await browser.newPage());
  if (!realFrames) await paceFrames(page, kTestFramesPerSecond);
  await page.setViewport(viewport);
  page.on("console", (m) => console.log(`  page ${m.type()}: ${m.text()}`));
  page.on("pageerror", (e) => console.log(`  page error: ${e.message}`));
  await page.goto(url);
  await waitStarted(page);
  return page;
}

export async function waitStarted(page) {
  await page.waitForFunction(() => window.juegoquiz?.started && window.juegoquiz.stats.draws > 0,
                             { timeout: 20_000 });
  await settled(page);
}

// Until the game waits for nothing but input (its last frame wished for none: no animation, no
// timed work due soon) and has run no frame for a while: what it shows is then final. A notice
// that goes by itself after a few seconds is not waited for: it is part of what is shown.
export async function settled(page, quietMs = 250) {
  let last = -1;
  for (let tries = 0; tries < 200; ++tries) {
    const [frames, wish] = await page.evaluate(() => [window.juegoquiz.stats.frames, window.juegoquiz.stats.wishes.at(-1) ?? -1]);
    if (frames === last && (wish < 0 || wish > 3000)) return;
    last = frames;
    await sleep(quietMs);
  }
  throw new Error("the game never stops drawing");
}

// Until nothing moves: the last frame asked for no frame at the next refresh (only a timer's, or
// none) and no frame has run for a moment. Unlike settled(), timed work still due (a button's
// sound let go, the hint's wait) is not waited for: screens that have come in are final.
export async function still(page, quietMs = 60) {
  let last = -1;
  for (let tries = 0; tries < 300; ++tries) {
    const [frames, wish] = await page.evaluate(() => [window.juegoquiz.stats.frames,
                                                      window.juegoquiz.stats.wishes.at(-1) ?? -1]);
    if (frames === last && wish !== 0) return;
    last = frames;
    await sleep(quietMs);
  }
  throw new Error("the game never stops moving");
}

export async function saved(page) {
  await page.waitForFunction(() => {
    const s = window.juegoquiz.storage;
    return s.status === 0 && !s.running && !s.waiting && s.unsaved.size === 0;
  }, { timeout: 20_000 });
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export async function screenshot(page) {
  return decodePng(Buffer.from(await page.screenshot({ type: "png" })));
}

// ---- The game's screen: where things are, in canvas units, and how they show ----

// draw::Letterbox::fit: the 540 x 960 canvas scaled uniformly to fit the output inside the
// screen's safe area (`insets`, in output pixels: a notch, a home bar), centred in what they
// leave at whole pixels.
export function letterbox(width, height, canvas = [540, 960], insets = {}) {
  const inset = (side, size) => Math.min(Math.max(insets[side] ?? 0, 0), Math.floor(size / 2));
  const [top, bottom] = [inset("top", height), inset("bottom", height)];
  const [left, right] = [inset("left", width), inset("right", width)];
  const w = Math.max(width - left - right, 1);
  const h = Math.max(height - top - bottom, 1);
  const scale = Math.min(w / canvas[0], h / canvas[1]);
  const offsetX = left + Math.round((w - canvas[0] * scale) / 2);
  const offsetY = top + Math.round((h - canvas[1] * scale) / 2);
  return {
    scale,
    offset: [offsetX, offsetY],
    toPixels: (x, y) => [offsetX + x * scale, offsetY + y * scale],
  };
}

// The canvas's backing store, its pixels per CSS pixel, and the safe area's insets in those
// pixels as the browser gives them to CSS (measured here by an element of the test's own, not
// by the page's).
export async function canvasGeometry(page) {
  return page.evaluate(() => {
    const c = document.getElementById("juego");
    const ratio = c.width / c.getBoundingClientRect().width;
    const probe = document.createElement("div");
    probe.style.cssText = "position:fixed;inset:0;visibility:hidden;pointer-events:none;padding:" +
      ["top", "right", "bottom", "left"].map((side) => `env(safe-area-inset-${side},0px)`).join(" ");
    document.body.append(probe);
    const style = getComputedStyle(probe);
    const px = (v) => Math.round((Number.parseFloat(v) || 0) * ratio);
    const insets = { top: px(style.paddingTop), right: px(style.paddingRight),
                     bottom: px(style.paddingBottom), left: px(style.paddingLeft) };
    probe.remove();
    return { width: c.width, height: c.height, ratio, insets };
  });
}

// Where canvas point (x, y), or the centre of a rectangle [x, y, w, h], is for a finger: in CSS
// pixels, through the letterbox, inside the safe area.
export async function touchPoint(page, x, y) {
  if (Array.isArray(x)) [x, y] = [x[0] + x[2] / 2, x[1] + x[3] / 2];
  const { width, height, ratio, insets } = await canvasGeometry(page);
  const [px, py] = letterbox(width, height, undefined, insets).toPixels(x, y);
  return [px / ratio, py / ratio];
}

// A tap by touch at canvas point (x, y), or at the centre of a rectangle [x, y, w, h].
export async function tapCanvas(page, x, y) {
  await page.touchscreen.tap(...(await touchPoint(page, x, y)));
  await settled(page, 120);
}

// `times` taps in a quick run on one place, as a player drums on it: the touches go out one
// after the other without waiting for the page to take each (which waits for a frame), in order.
export async function drumCanvas(page, rect, times) {
  const [x, y] = await touchPoint(page, rect);
  const cdp = await page.createCDPSession();
  const sent = [];
  for (let k = 0; k < times; ++k) {
    sent.push(cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x, y, id: 1 }] }));
    sent.push(cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] }));
  }
  await Promise.all(sent);
  await cdp.detach();
}

// The pixels of a canvas rectangle [x, y, w, h] in an image of the whole output (whose safe area
// leaves `insets`).
export function region(image, [x, y, w, h], insets = {}) {
  const box = letterbox(image.width, image.height, undefined, insets);
  const [x0, y0] = box.toPixels(x, y).map(Math.round);
  const [x1, y1] = box.toPixels(x + w, y + h).map(Math.round);
  return { x0, y0, x1, y1, at: (px, py) => image.at(px, py) };
}

// How many pixels of the rectangle are within `tolerance` of `colour` in every channel.
export function pixelsOfColour(image, rect, colour, tolerance = 24, insets = {}) {
  const r = region(image, rect, insets);
  let count = 0;
  for (let py = r.y0; py < r.y1; ++py) {
    for (let px = r.x0; px < r.x1; ++px) {
      const p = image.at(px, py);
      if (colour.every((c, k) => Math.abs(p[k] - c) <= tolerance)) ++count;
    }
  }
  return { count, of: (r.x1 - r.x0) * (r.y1 - r.y0) };
}

// How many pixels of two images of one size differ by more than `tolerance` in any channel,
// within a canvas rectangle or over the whole image. With `reach` 1, a pixel counts as the same
// when a pixel within one step of it in the other image is (both ways round): two rasterisers
// may put a slanted edge one pixel apart, which says nothing about what they draw.
export function differingPixels(a, b, tolerance = 0, rect = null, reach = 0) {
  if (a.width !== b.width || a.height !== b.height) {
    throw new Error(`images of different sizes: ${a.width}x${a.height} and ${b.width}x${b.height}`);
  }
  const r = rect ? region(a, rect) : { x0: 0, y0: 0, x1: a.width, y1: a.height };
  const near = (p, other, x, y) => {
    for (let dy = -reach; dy <= reach; ++dy) {
      for (let dx = -reach; dx <= reach; ++dx) {
        const qx = x + dx;
        const qy = y + dy;
        if (qx < 0 || qy < 0 || qx >= a.width || qy >= a.height) continue;
        const q = other.at(qx, qy);
        if (Math.abs(p[0] - q[0]) <= tolerance && Math.abs(p[1] - q[1]) <= tolerance &&
            Math.abs(p[2] - q[2]) <= tolerance) return true;
      }
    }
    return false;
  };
  let count = 0;
  for (let py = r.y0; py < r.y1; ++py) {
    for (let px = r.x0; px < r.x1; ++px) {
      if (!near(a.at(px, py), b, px, py) || !near(b.at(px, py), a, px, py)) ++count;
    }
  }
  return count;
}

// ---- Where a finger is, as the page takes it ----

// From now on the page notes where each finger (or pen, or mouse) last left the canvas, as its
// own input gets the event: CSS pixels of the event and its time, in window.lastLift.
export async function noteLifts(page) {
  await page.evaluate(() => {
    const canvas = document.getElementById("juego");
    canvas.addEventListener("pointerup", (e) => {
      window.lastLift = { x: e.clientX, y: e.clientY, at: e.timeStamp };
    }, { capture: true });
  });
}

// The canvas point the last lift was at: the event's CSS pixels in the backing store's pixels,
// then back through the letterbox into canvas units, as the game maps a tap. Null before any.
// `geometry`: canvasGeometry's, when the page's size is known not to have changed.
export async function lastLift(page, geometry = null) {
  const [lift, box, { width, height, ratio, insets }] = await Promise.all([
    page.evaluate(() => window.lastLift ?? null),
    page.evaluate(() => {
      const r = document.getElementById("juego").getBoundingClientRect();
      return { left: r.left, top: r.top };
    }),
    geometry ?? canvasGeometry(page),
  ]);
  if (!lift) return null;
  const fit = letterbox(width, height, undefined, insets);
  const px = (lift.x - box.left) * ratio;
  const py = (lift.y - box.top) * ratio;
  return { x: (px - fit.offset[0]) / fit.scale, y: (py - fit.offset[1]) / fit.scale, at: lift.at };
}

// What lies topmost at CSS point (x, y) of the page: "canvas" for the game's canvas, else the
// element's tag, id and classes (what would take a finger there instead of the game).
export async function elementAt(page, x, y) {
  return page.evaluate((px, py) => {
    const e = document.elementFromPoint(px, py);
    if (!e) return "nothing";
    if (e.id === "juego") return "canvas";
    return `${e.tagName.toLowerCase()}${e.id ? `#${e.id}` : ""}${[...e.classList].map((c) => `.${c}`).join("")}`;
  }, x, y);
}

// From its first script on, the page's animation frames come `perSecond` times a second at most
// (a slow phone's rate), through its own requestAnimationFrame. What the game does does not
// depend on it (a frame lasts as long as the page's time since the last one), while every
// frame drawn costs this machine's software GPU tens of milliseconds: the cases that touch
// every control, or play a whole game, would spend minutes of CPU on frames no check looks at.
export async function paceFrames(page, perSecond) {
  await page.evaluateOnNewDocument((ms) => {
    const request = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (f) => setTimeout(() => request(f), ms);
  }, Math.round(1000 / perSecond));
}
