// The browser build against its budgets, measured on what the web preset built:
//
//   transfer     every file the page loads, gzipped (level 9) as a server would send it:
//                at most 1.5 MB in all (WebAssembly, JavaScript, fonts, the rest)
//   first visit  what a first visit moves over the network, the service worker's install
//                included (a fresh profile, until the worker controls the page and the network
//                is quiet), as served by the local server (which does not compress) and with
//                every body gzipped (level 9): at most 400 KB compressed, each file once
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

const budget = { transferBytes: 1.5e6, firstVisitBytes: 400 * 1024, firstFrameMs: 1000, frameWorkMs: 2 };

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

// The file of the site that an address names ("/" is the page).
const fileOf = (address) => {
  const path = decodeURIComponent(new URL(address, "http://site/").pathname).slice(1);
  return path === "" || path.endsWith("/") ? `${path}index.html` : path;
};

// What a first visit moves over the network, the worker's install included, in a browser of
// its own: a fresh profile on disk, as a player's is (an in-memory profile's HTTP cache keeps
// less). DevTools counts it: the page's and the worker's own Network events, each target
// attached before it runs (waitForDebuggerOnStart), so nothing it fetches early is missed. A
// response counts when it came from the server, not from the HTTP cache nor the worker's
// cache; a revalidation that the server answered 304 counts its head only. The worker's own
// script is fetched by the browser before the worker exists, where no target sees it, so it
// comes from the server's log, which also checks that DevTools missed nothing else.
// Compressed: each body as gzip -9 of its file, the heads as they were.
async function firstVisitNetwork(server) {
  const answered = [];
  const onRequest = (request, response) => {
    const before = request.socket.bytesWritten;
    response.on("finish", () => answered.push({ file: fileOf(request.url), status: response.statusCode,
                                                bytes: request.socket.bytesWritten - before }));
  };
  server.prependListener("request", onRequest);
  const browser = await launchChromium();
  const requests = new Map();
  let lastEvent = Date.now();
  try {
    const root = await browser.target().createCDPSession();
    root.on("Target.attachedToTarget", async ({ sessionId, targetInfo }) => {
      const session = root.connection().session(sessionId);
      const who = targetInfo.type === "service_worker" ? "worker" : "page";
      const entry = (id) => {
        lastEvent = Date.now();
        const key = `${sessionId} ${id}`;
        if (!requests.has(key)) requests.set(key, { who, cached: false });
        return requests.get(key);
      };
      session.on("Network.responseReceived", ({ requestId, response }) => {
        const r = entry(requestId);
        Object.assign(r, { url: response.url, head: response.encodedDataLength,
                           cached: r.cached || response.fromDiskCache || response.fromServiceWorker ||
                                   response.fromPrefetchCache });
      });
      session.on("Network.requestServedFromCache", ({ requestId }) => {
        entry(requestId).cached = true;
      });
      session.on("Network.loadingFinished", ({ requestId, encodedDataLength }) => {
        entry(requestId).bytes = encodedDataLength;
      });
      await session.send("Network.enable").catch(() => {});
      await session.send("Runtime.runIfWaitingForDebugger").catch(() => {});
    });
    await root.send("Target.setAutoAttach", { autoAttach: true, waitForDebuggerOnStart: true, flatten: true,
                                              filter: [{ type: "page" }, { type: "service_worker" }] });
    const page = await browser.newPage();
    await page.setViewport(phone);
    await firstFrame(page, server.url);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 30_000 });
    while (Date.now() - lastEvent < 1000) await new Promise((r) => setTimeout(r, 200));
  } finally {
    await browser.close();
    server.off("request", onRequest);
  }

  const gzipped = new Map();
  const gzipOf = (file) => {
    if (!gzipped.has(file)) gzipped.set(file, gzipSync(readFileSync(join(site, file)), { level: 9 }).length);
    return gzipped.get(file);
  };
  const rows = [];
  for (const r of requests.values()) {
    if (r.cached || !r.url?.startsWith(server.url) || !(r.bytes > 0)) continue;
    rows.push({ who: r.who, file: fileOf(r.url), head: r.head, body: r.bytes - r.head });
  }
  // What the server answered and DevTools did not see: the worker's script, fetched before the
  // worker runs. Anything else means that the count is short.
  const seen = new Map();
  for (const r of rows) seen.set(r.file, (seen.get(r.file) ?? 0) + 1);
  const unseen = [];
  for (const a of answered) {
    if ((seen.get(a.file) ?? 0) > 0) seen.set(a.file, seen.get(a.file) - 1);
    else if (a.file === "sw.js") {
      const body = a.status === 200 ? statSync(join(site, a.file)).size : 0;
      rows.push({ who: "worker's script", file: a.file, head: a.bytes - body, body });
    } else unseen.push(`${a.file} (${a.status})`);
  }
  const downloads = {};
  for (const r of rows) if (r.body > 0) downloads[r.file] = (downloads[r.file] ?? 0) + 1;
  const served = rows.reduce((t, r) => t + r.head + r.body, 0);
  const gzip = rows.reduce((t, r) => t + r.head + (r.body > 0 ? gzipOf(r.file) : 0), 0);
  const byWho = {};
  for (const r of rows) {
    byWho[r.who] ??= { responses: 0, served: 0, gzip: 0 };
    byWho[r.who].responses += 1;
    byWho[r.who].served += r.head + r.body;
    byWho[r.who].gzip += r.head + (r.body > 0 ? gzipOf(r.file) : 0);
  }
  return { served, gzip, byWho, downloads, twice: Object.keys(downloads).filter((f) => downloads[f] > 1).sort(), unseen };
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
  await tapCanvas(page, rectOf("PanelConfirmarImportarAceptar"));  // the player's yes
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
  const firstVisit = await firstVisitNetwork(server);
  const frames = await measureFirstFrames(browser, server.url);
  const busy = await measureFrames(browser, server.url);
  result = {
    transfer: sizes,
    firstVisit,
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
  const v = result.firstVisit;
  console.log("first visit over the network, the service worker's install included (as served, compressed)");
  for (const [who, w] of Object.entries(v.byWho)) {
    console.log(`  ${who.padEnd(28)} ${kb(w.served).padStart(10)} ${kb(w.gzip).padStart(10)}   ${w.responses} responses`);
  }
  console.log(`  total ${kb(v.served)}, compressed ${kb(v.gzip)}, ${Object.keys(v.downloads).length} files downloaded, ` +
              `${v.twice.length ? `twice or more: ${v.twice.join(", ")}` : "each once"}: ` +
              `${verdict(v.gzip <= budget.firstVisitBytes)} (400 KB compressed)`);
  if (v.unseen.length) console.log(`  DevTools did not see what the server sent: ${v.unseen.join(", ")}; the count is short`);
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
