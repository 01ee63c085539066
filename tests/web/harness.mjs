// What the browser tests share: their prerequisites (a test that cannot run says why and is
// skipped, or fails when JUEGOQUIZ_REQUIRE_WEB=1, as ./scripts/test sets it), a server and a
// browser per test, the game's page, and reading the stand-in's screen back from screenshots.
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

// A page of the game, loaded and drawn. Console lines and page errors go to this test's output.
export async function openGame(browser, url, page = null) {
  page = page ?? (await browser.newPage());
  await page.setViewport(phone);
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

// Until the game has asked for no frame for a while: what it shows is then final.
export async function settled(page, quietMs = 250) {
  let last = -1;
  for (let tries = 0; tries < 100; ++tries) {
    const frames = await page.evaluate(() => window.juegoquiz.stats.frames);
    if (frames === last) return;
    last = frames;
    await sleep(quietMs);
  }
  throw new Error("the game never stops drawing");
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

// ---- The stand-in's screen (web/standin/StandIn.cpp): where its parts are, in canvas units ----

export const standin = Object.freeze({
  tapButton: [70, 250, 400, 300],
  exportButton: [70, 780, 190, 80],
  importButton: [280, 780, 190, 80],
  linkButton: [70, 880, 400, 60],
  statusSquare: [480, 15, 40, 40],
  digits: { x: 120, y: 610, step: 80, count: 4 },
  colours: { background: [23, 28, 51], green: [71, 199, 115], gold: [250, 199, 56] },
});

// The stand-in's letterbox: the 540 x 960 canvas scaled to fit the output, centred.
export function letterbox(width, height) {
  const scale = Math.min(width / 540, height / 960);
  const offsetX = Math.round((width - 540 * scale) / 2);
  const offsetY = Math.round((height - 960 * scale) / 2);
  return {
    scale,
    toPixels: (x, y) => [offsetX + x * scale, offsetY + y * scale],
  };
}

// A tap by touch at canvas point (x, y), or at the centre of a rectangle [x, y, w, h].
export async function tapCanvas(page, x, y) {
  if (Array.isArray(x)) [x, y] = [x[0] + x[2] / 2, x[1] + x[3] / 2];
  const { width, height, ratio } = await page.evaluate(() => {
    const c = document.getElementById("juego");
    return { width: c.width, height: c.height, ratio: c.width / c.getBoundingClientRect().width };
  });
  const [px, py] = letterbox(width, height).toPixels(x, y);
  await page.touchscreen.tap(px / ratio, py / ratio);
}

// The counter the stand-in shows, read from its seven-segment digits in a screenshot.
export function readCounter(image) {
  const box = letterbox(image.width, image.height);
  const segments = [[30, 6], [54, 28], [54, 72], [30, 94], [6, 72], [6, 28], [30, 50]];
  const masks = [0x3f, 0x06, 0x5b, 0x4f, 0x66, 0x6d, 0x7d, 0x07, 0x7f, 0x6f];
  let value = 0;
  const { x, y, step, count } = standin.digits;
  for (let i = 0; i < count; ++i) {
    let mask = 0;
    segments.forEach(([sx, sy], s) => {
      const [px, py] = box.toPixels(x + i * step + sx, y + sy).map(Math.floor);
      const [r, g, b] = image.at(px, py);
      if (r > 200 && g > 200 && b > 200) mask |= 1 << s;
    });
    const digit = masks.indexOf(mask);
    if (digit < 0) throw new Error(`digit ${i} of the counter shows segments ${mask.toString(2)}, no digit`);
    value = value * 10 + digit;
  }
  return value;
}

export function colourAt(image, canvasX, canvasY) {
  const [px, py] = letterbox(image.width, image.height).toPixels(canvasX, canvasY).map(Math.floor);
  return image.at(px, py).slice(0, 3);
}

// How many pixels of two images of one size differ by more than `tolerance` in any channel
// (the desktop's and the browser's drawings round a little differently).
export function differingPixels(a, b, tolerance = 0) {
  if (a.width !== b.width || a.height !== b.height) {
    throw new Error(`images of different sizes: ${a.width}x${a.height} and ${b.width}x${b.height}`);
  }
  let count = 0;
  for (let i = 0; i < a.pixels.length; i += 4) {
    for (let k = 0; k < 3; ++k) {
      if (Math.abs(a.pixels[i + k] - b.pixels[i + k]) > tolerance) {
        ++count;
        break;
      }
    }
  }
  return count;
}
