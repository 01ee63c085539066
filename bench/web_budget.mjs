// The browser build against its budgets, measured on what the web preset built:
//
//   transfer     every file the page loads, as brotli (-q 11) and gzip (-9) would send it, the
//                copies ./scripts/web --dist writes: at most 1.5 MB in all with gzip
//                (WebAssembly, JavaScript, fonts, the rest)
//   first visit  what a first visit moves over the network, the service worker's install
//                included (a fresh profile, until the worker controls the page and the network
//                is quiet), bytes as served from the --dist folder by a server that sends its
//                precompressed copies (web/serve.mjs, as nginx's brotli_static and gzip_static
//                do): brotli, which Chromium asks for, at most 400 KB, each file once; and the
//                same from a host that has gzip only, for comparison
//   package      the Debian package's size (build/package/juegoquiz_*.deb), when it is built:
//                at most 5 MB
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
// The --dist folder is made from the site into a temporary folder (brotli and gzip must be
// installed: scripts/setup.sh web).
// Where the screens' buttons are comes from the desktop's driver (tests/web/game.mjs: build/default
// must be built). CHROMIUM chooses the browser.
import { existsSync, mkdtempSync, readdirSync, rmSync, statSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { countFrameRequests, launchChromium, phone } from "../tests/web/browser.mjs";
import { answers, rectOf, saveAfter } from "../tests/web/game.mjs";
import { settled, tapCanvas } from "../tests/web/harness.mjs";
import { startServer } from "../web/serve.mjs";
import { makeDist } from "../web/tools/make-dist.mjs";

const budget = { transferBytes: 1.5e6, firstVisitBytes: 400 * 1024, firstFrameMs: 1000, frameWorkMs: 2,
                 packageBytes: 5e6 };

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

// Every file of the site with its precompressed copies' sizes, from the --dist folder `dist`.
function transfer(dist) {
  const kind = (f) => (f.endsWith(".wasm") ? "wasm" : /\.m?js$/.test(f) ? "javascript" : f.endsWith(".ttf") ? "fonts" : "other");
  const rows = dist.rows.map((r) => ({ file: r.file, kind: kind(r.file), bytes: r.bytes, br: r.br ?? r.bytes,
                                       gzip: r.gz ?? r.bytes }));
  const byKind = {};
  const total = { bytes: 0, br: 0, gzip: 0 };
  for (const r of rows) {
    byKind[r.kind] ??= { bytes: 0, br: 0, gzip: 0 };
    for (const sum of [byKind[r.kind], total]) for (const k of ["bytes", "br", "gzip"]) sum[k] += r[k];
  }
  return { rows, byKind, total };
}

// The Debian package, when it is built.
function debianPackage() {
  const dir = new URL("../build/package", import.meta.url).pathname;
  const debs = existsSync(dir) ? readdirSync(dir).filter((f) => /^juegoquiz_.*\.deb$/.test(f)).sort() : [];
  return debs.length ? { file: `build/package/${debs.at(-1)}`, bytes: statSync(join(dir, debs.at(-1))).size } : null;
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
// comes from the server's log, which also checks that DevTools missed nothing else. Bytes as
// served: the heads, and the bodies as sent (a precompressed copy where the server had one and
// the browser took its encoding); `encodings` says which encoding each file came in.
async function firstVisitNetwork(server) {
  const answered = [];
  const onRequest = (request, response) => {
    const before = request.socket.bytesWritten;
    response.on("finish", () => answered.push({ file: fileOf(request.url), status: response.statusCode,
                                                bytes: request.socket.bytesWritten - before,
                                                length: Number(response.getHeader("content-length") ?? 0),
                                                encoding: response.getHeader("content-encoding") ?? "none" }));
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
      const body = a.status === 200 ? a.length : 0;
      rows.push({ who: "worker's script", file: a.file, head: a.bytes - body, body });
    } else unseen.push(`${a.file} (${a.status})`);
  }
  const encodings = {};
  for (const a of answered) if (a.status === 200) encodings[a.encoding] = [...(encodings[a.encoding] ?? []), a.file];
  const downloads = {};
  for (const r of rows) if (r.body > 0) downloads[r.file] = (downloads[r.file] ?? 0) + 1;
  const served = rows.reduce((t, r) => t + r.head + r.body, 0);
  const byWho = {};
  for (const r of rows) {
    byWho[r.who] ??= { responses: 0, served: 0 };
    byWho[r.who].responses += 1;
    byWho[r.who].served += r.head + r.body;
  }
  return { served, byWho, encodings, downloads, twice: Object.keys(downloads).filter((f) => downloads[f] > 1).sort(), unseen };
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

// The --dist folder, served with its brotli copies, and again as a host with gzip only would
// serve it (the same folder without the .br copies).
async function firstVisits() {
  const scratch = mkdtempSync(join(tmpdir(), "juegoquiz-budget-"));
  try {
    const dist = makeDist(site, join(scratch, "dist"));
    const visits = {};
    for (const copies of ["br", "gzip"]) {
      if (copies === "gzip") {
        for (const r of dist.rows) rmSync(join(dist.out, `${r.file}.br`), { force: true });
      }
      const server = await startServer({ root: dist.out });
      try {
        visits[copies] = await firstVisitNetwork(server);
      } finally {
        server.close();
        server.closeAllConnections?.();
      }
    }
    return { sizes: transfer(dist), visits };
  } finally {
    rmSync(scratch, { recursive: true, force: true });
  }
}

const server = await startServer({ root: site });
const browser = await launchChromium();
let result;
try {
  const { sizes, visits } = await firstVisits();
  const frames = await measureFirstFrames(browser, server.url);
  const busy = await measureFrames(browser, server.url);
  result = {
    transfer: sizes,
    firstVisit: visits.br,
    firstVisitGzipOnly: visits.gzip,
    package: debianPackage(),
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
  const columns = (r) => `${kb(r.bytes).padStart(10)} ${kb(r.br).padStart(10)} ${kb(r.gzip).padStart(10)}`;
  console.log(`transfer${" ".repeat(23)}file     brotli       gzip`);
  for (const r of result.transfer.rows) console.log(`  ${r.file.padEnd(28)} ${columns(r)}`);
  for (const [k, v] of Object.entries(result.transfer.byKind)) console.log(`  = ${k.padEnd(26)} ${columns(v)}`);
  const t = result.transfer.total;
  console.log(`  total ${kb(t.bytes)}, brotli ${kb(t.br)}, gzip ${kb(t.gzip)}: ${verdict(t.gzip <= budget.transferBytes)} (1.5 MB with gzip)`);
  for (const [v, label] of [[result.firstVisit, "from the --dist folder with its brotli copies"],
                            [result.firstVisitGzipOnly, "from a host with gzip only (for comparison)"]]) {
    console.log(`first visit over the network, the service worker's install included, ${label}`);
    for (const [who, w] of Object.entries(v.byWho)) console.log(`  ${who.padEnd(28)} ${kb(w.served).padStart(10)}   ${w.responses} responses`);
    for (const [encoding, files] of Object.entries(v.encodings)) console.log(`  sent as ${encoding}: ${files.sort().join(", ")}`);
    const within = v === result.firstVisit ? `: ${verdict(v.served <= budget.firstVisitBytes)} (400 KB as served)` : "";
    console.log(`  total ${kb(v.served)} as served, ${Object.keys(v.downloads).length} files downloaded, ` +
                `${v.twice.length ? `twice or more: ${v.twice.join(", ")}` : "each once"}${within}`);
    if (v.unseen.length) console.log(`  DevTools did not see what the server sent: ${v.unseen.join(", ")}; the count is short`);
  }
  const p = result.package;
  console.log(p ? `Debian package ${p.file}: ${(p.bytes / 1e6).toFixed(2)} MB: ${verdict(p.bytes <= budget.packageBytes)} (5 MB)`
                : "Debian package (build/package/juegoquiz_*.deb): not built");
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
