// The browser build against its budgets, measured on what the web preset built:
//
//   transfer     every file the page loads, gzipped (level 9) as a server would send it:
//                at most 1.5 MB in all (WebAssembly, JavaScript, fonts, the rest)
//   first frame  from the start of navigation to the end of the first frame drawn, on
//                127.0.0.1 in headless Chromium as a phone, median of RUNS first visits (each
//                in a fresh profile: no HTTP cache, no service worker) and of RUNS visits
//                once the service worker keeps the files: at most 1.0 s
//   frame work   what one frame costs the page (C++'s frame, draw/'s painting and the WebGL
//                calls) on the game's busiest screens, each drawn whole again and again: the
//                level board with all 25 tiles answered (ticks and crosses) and the list of
//                achievements; and over a stretch of play on the board (taps that open and
//                close questions): median, 95th percentile and worst; the 95th percentile at
//                most 2 ms (the worst is a garbage collection or another program taking the
//                core as often as it is the game)
//   idle         animation frames asked for and frames drawn in 2 s with nothing happening:
//                none
//
//   node bench/web_budget.mjs [--site DIR] [--runs N] [--json]
//
// Where the screens' buttons are comes from the desktop's driver (tests/web/game.mjs: build/default
// must be built). CHROMIUM chooses the browser.
import { readdirSync, readFileSync, statSync } from "node:fs";
import { join } from "node:path";
import { gzipSync } from "node:zlib";
import { countFrameRequests, launchChromium, phone } from "../tests/web/browser.mjs";
import { answers, rectOf, saveAfter } from "../tests/web/game.mjs";
import { settled, tapCanvas } from "../tests/web/harness.mjs";
import { startServer } from "../web/serve.mjs";

const budget = { transferBytes: 1.5e6, firstFrameMs: 1000, frameWorkMs: 2 };

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 ? args[i + 1] : fallback;
};
const site = option("--site", new URL("../build/web/site", import.meta.url).pathname);
const runs = Number(option("--runs", "10"));
const asJson = args.includes("--json");

const percentile = (values, p) => {
  const s = [...values].sort((a, b) => a - b);
  return s.length ? s[Math.min(s.length - 1, Math.ceil((p / 100) * s.length) - 1)] : NaN;
};
const median = (values) => percentile(values, 50);

function transfer() {
  const files = readdirSync(site, { recursive: true }).map(String).filter((f) => statSync(join(site, f)).isFile());
  const kind = (f) => (f.endsWith(".wasm") ? "wasm" : /\.m?js$/.test(f) ? "javascript" : f.endsWith(".ttf") ? "fonts" : "other");
  const rows = files.sort().map((file) => {
    const bytes = readFileSync(join(site, file));
    return { file, kind: kind(file), bytes: bytes.length, gzip: gzipSync(bytes, { level: 9 }).length };
  });
  const byKind = {};
  for (const r of rows) {
    byKind[r.kind] ??= { bytes: 0, gzip: 0 };
    byKind[r.kind].bytes += r.bytes;
    byKind[r.kind].gzip += r.gzip;
  }
  const total = rows.reduce((t, r) => ({ bytes: t.bytes + r.bytes, gzip: t.gzip + r.gzip }), { bytes: 0, gzip: 0 });
  return { rows, byKind, total };
}

async function firstFrame(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => performance.getEntriesByName("juegoquiz-first-frame").length > 0, { timeout: 20_000 });
  return page.evaluate(() => performance.getEntriesByName("juegoquiz-first-frame")[0].startTime);
}

async function measureFirstFrames(browser, url) {
  const cold = [];
  const warm = [];
  for (let i = 0; i < runs; ++i) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport(phone);
    cold.push(await firstFrame(page, url));
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 20_000 });
    warm.push(await firstFrame(page, url));
    await context.close();
  }
  return { cold, warm };
}

const summary = (work) => ({ frames: work.length, medianMs: median(work), p95Ms: percentile(work, 95), worstMs: Math.max(...work) });

// The work of frames that drew, from now until `body` is done.
async function drawWork(page, body) {
  const from = await page.evaluate(() => window.juegoquiz.stats.drawMs.length);
  await body();
  await settled(page);
  return page.evaluate((n) => window.juegoquiz.stats.drawMs.slice(n), from);
}

// `times` frames, each drawing the whole screen again.
async function redraws(page, times) {
  return drawWork(page, async () => {
    for (let i = 0; i < times; ++i) {
      await page.evaluate(() => new Promise((done) => {
        window.juegoquiz.redraw();
        requestAnimationFrame(() => requestAnimationFrame(done));
      }));
    }
  });
}

async function measureFrames(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(phone);
  await countFrameRequests(page);
  await firstFrame(page, url);
  await settled(page);
  const idleBefore = await page.evaluate(() => [window.frameRequests, window.juegoquiz.stats.draws]);
  await new Promise((r) => setTimeout(r, 2000));
  const idleAfter = await page.evaluate(() => [window.frameRequests, window.juegoquiz.stats.draws]);

  // A game with every question of the first level answered: 20 ticks and 5 crosses.
  const save = saveAfter([...answers(1, 20), ...answers(21, 25, false)]);
  await page.evaluate((bytes) => window.juegoquiz.importBytes(new Uint8Array(bytes)), [...save]);
  await settled(page);
  for (const name of ["BotonJugar", "BotonDificultadPrincipiante"]) await tapCanvas(page, rectOf(name));
  const board = await redraws(page, 60);
  const play = await drawWork(page, async () => {
    for (let n = 1; n <= 10; ++n) {
      await tapCanvas(page, rectOf(`Pregunta${n}`));
      await tapCanvas(page, rectOf(`Pregunta${n}Volver`));
    }
  });
  for (const name of ["DificultadPrincipianteVolver", "SelectorVolver", "BotonLogros"]) await tapCanvas(page, rectOf(name));
  const achievements = await redraws(page, 60);
  await context.close();
  return {
    idle: { frameRequests: idleAfter[0] - idleBefore[0], draws: idleAfter[1] - idleBefore[1] },
    work: { board: summary(board), achievements: summary(achievements), play: summary(play) },
  };
}

const server = await startServer({ root: site });
const browser = await launchChromium();
let result;
try {
  const sizes = transfer();
  const frames = await measureFirstFrames(browser, server.url);
  const busy = await measureFrames(browser, server.url);
  result = {
    transfer: sizes,
    firstFrame: { runs, coldMedianMs: median(frames.cold), warmMedianMs: median(frames.warm), cold: frames.cold, warm: frames.warm },
    ...busy,
  };
} finally {
  await browser.close();
  server.close();
}

const verdict = (ok) => (ok ? "within budget" : "OVER BUDGET");
if (asJson) {
  console.log(JSON.stringify(result));
} else {
  const kb = (n) => `${(n / 1024).toFixed(1)} KB`;
  console.log("transfer (gzip -9 of every file)");
  for (const r of result.transfer.rows) console.log(`  ${r.file.padEnd(28)} ${kb(r.bytes).padStart(10)} ${kb(r.gzip).padStart(10)}`);
  for (const [k, v] of Object.entries(result.transfer.byKind)) console.log(`  = ${k.padEnd(26)} ${kb(v.bytes).padStart(10)} ${kb(v.gzip).padStart(10)}`);
  const t = result.transfer.total;
  console.log(`  total ${kb(t.bytes)}, compressed ${kb(t.gzip)}: ${verdict(t.gzip <= budget.transferBytes)} (1.5 MB)`);
  const f = result.firstFrame;
  console.log(`first frame after navigation, median of ${f.runs}: first visit ${f.coldMedianMs.toFixed(0)} ms, ` +
              `with the service worker ${f.warmMedianMs.toFixed(0)} ms: ${verdict(f.coldMedianMs <= budget.firstFrameMs)} (1.0 s)`);
  for (const [screen, w] of Object.entries(result.work)) {
    console.log(`frame work, ${screen}, over ${w.frames} frames that drew: median ${w.medianMs.toFixed(2)} ms, ` +
                `95th percentile ${w.p95Ms.toFixed(2)} ms, worst ${w.worstMs.toFixed(2)} ms: ` +
                `${verdict(w.p95Ms <= budget.frameWorkMs)} (2 ms)`);
  }
  console.log(`idle for 2 s: ${result.idle.frameRequests} animation frames asked for, ${result.idle.draws} drawn: ` +
              `${verdict(result.idle.frameRequests === 0 && result.idle.draws === 0)} (none)`);
}
