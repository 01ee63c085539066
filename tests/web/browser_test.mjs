// The browser build in headless Chromium, as a phone (390 x 844 CSS pixels at a ratio of 3,
// touch): one case per run, each with its own server, browser and profile.
//
//   node tests/web/browser_test.mjs CASE SITE_DIR SCRATCH_DIR
//
// The entry point is still the stand-in (web/standin): a counter of taps saved in datos.dat.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { cpSync, mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { startServer } from "../../web/serve.mjs";
import { countFrameRequests } from "./browser.mjs";
import {
  colourAt, differingPixels, letterbox, needBrowser, openGame, readCounter, saved, screenshot, settled, sleep, standin,
  tapCanvas, waitStarted, withBrowser,
} from "./harness.mjs";

const [name, site, scratch] = process.argv.slice(2);
const webDir = fileURLToPath(new URL("../../web", import.meta.url));
const saveOf = (taps) => `juegoquiz stand-in\ntaps ${taps}\n`;

async function counterShown(page) {
  await settled(page);
  return readCounter(await screenshot(page));
}

const cases = {
  // A tap reaches C++ and shows; the canvas is at the screen's own pixels; a reload finds the
  // count the tap saved.
  async tap_and_reload({ server, browser }) {
    const page = await openGame(browser, server.url);
    assert.equal(await page.evaluate(() => document.characterSet), "UTF-8");
    const size = await page.evaluate(() => [document.getElementById("juego").width, document.getElementById("juego").height]);
    assert.deepEqual(size, [1170, 2532], "one canvas pixel per device pixel at ratio 3");
    assert.equal(await counterShown(page), 0);

    await tapCanvas(page, standin.tapButton);
    assert.equal(await counterShown(page), 1);
    // A tap in the letterbox's bar above the canvas is nobody's.
    await tapCanvas(page, 270, -50);
    await tapCanvas(page, standin.tapButton);
    assert.equal(await counterShown(page), 2);

    // Sharp: the button's edge goes from background to green in one pixel, with no blend.
    const image = await screenshot(page);
    const edge = Math.round(70 * (1170 / 540));
    const row = Math.round(400 * (1170 / 540)) + 226;
    assert.deepEqual(image.at(edge, row).slice(0, 3), standin.colours.green);
    assert.deepEqual(image.at(edge - 1, row).slice(0, 3), standin.colours.background);

    await saved(page);
    await page.reload();
    await waitStarted(page);
    assert.equal(await counterShown(page), 2, "the count survives a reload");
    const played = await page.evaluate(() => window.juegoquiz.audio.played);
    assert.equal(played, 0, "no sound before the player touches the reloaded page");
    await tapCanvas(page, standin.tapButton);
    assert.equal(await page.evaluate(() => window.juegoquiz.audio.played), 1, "a tap plays its clip");
  },

  // Sharp at any ratio: the backing store follows the screen's pixels, and a shape's edge goes
  // from one colour to the next in one pixel, with nothing blended between. A turn of the phone
  // resizes it while the game runs. (An emulated ratio changes only at a load: Chromium tells
  // a page nothing when devtools changes it.)
  async ratios({ server, browser }) {
    const page = await openGame(browser, server.url);
    const check = async (width, height, ratio) => {
      await page.waitForFunction((w, h) => document.getElementById("juego").width === w &&
                                           document.getElementById("juego").height === h,
                                 { timeout: 10_000 }, width * ratio, height * ratio);
      await settled(page);
      const image = await screenshot(page);
      assert.deepEqual([image.width, image.height], [width * ratio, height * ratio]);
      const [x, y] = letterbox(image.width, image.height).toPixels(70, 400).map(Math.round);  // the button's left edge
      const label = `${width}x${height} at ${ratio}`;
      assert.deepEqual(image.at(x, y).slice(0, 3), standin.colours.green, label);
      assert.deepEqual(image.at(x - 1, y).slice(0, 3), standin.colours.background, label);
      assert.equal(readCounter(image), 0, label);
    };
    for (const [width, height, ratio] of [[390, 844, 1], [390, 844, 2], [360, 780, 3]]) {
      await page.setViewport({ width, height, deviceScaleFactor: ratio, isMobile: true, hasTouch: true });
      await page.reload();
      await waitStarted(page);
      await check(width, height, ratio);
    }
    await page.setViewport({ width: 780, height: 360, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    await check(780, 360, 3);
  },

  // Once the service worker is in, the game starts with no network and no server at all.
  async offline({ server, browser }) {
    const page = await openGame(browser, server.url);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 20_000 });
    await tapCanvas(page, standin.tapButton);
    await saved(page);

    server.close();
    server.closeAllConnections?.();
    await page.setOfflineMode(true);
    const answered = [];
    page.on("response", (r) => answered.push([r.url(), r.fromServiceWorker()]));
    await page.reload();
    await waitStarted(page);
    assert.equal(await counterShown(page), 1);
    const fromNetwork = answered.filter(([, worker]) => !worker).map(([url]) => url);
    assert.deepEqual(fromNetwork, [], "every file came from the service worker");
    for (const file of ["juegoquiz.wasm", "juegoquiz.js", "js/app.mjs", "fonts/DejaVuSans.ttf"]) {
      assert.ok(answered.some(([url]) => url.endsWith(file)), `${file} was loaded`);
    }
    const other = await page.evaluate(() => fetch(`not-kept-${Date.now()}`).then(() => "answered", () => "failed"));
    assert.equal(other, "failed", "the network really is gone");
    await tapCanvas(page, standin.tapButton);
    assert.equal(await counterShown(page), 2, "the game plays offline");
  },

  // A new build is a new service worker: it takes over at the next visit, replaces the kept
  // files, and the old ones are gone; offline, the new build starts. The site is served from a
  // folder of a larger one, as a host would put it: every address in it is relative.
  async update({ browser }) {
    const served = join(scratch, "root", "juegoquiz");
    const pageDir = join(scratch, "page");
    cpSync(webDir, pageDir, { recursive: true });
    const build = () => execFileSync(process.execPath, [join(pageDir, "tools/make-site.mjs"), served, pageDir,
                                                        join(site, "juegoquiz.js"), join(site, "fonts"),
                                                        join(site, "icons")], { stdio: "pipe" });
    build();
    const server = await startServer({ root: join(scratch, "root") });
    const page = await openGame(browser, `${server.url}juegoquiz/`);
    assert.equal(await page.evaluate(() => navigator.serviceWorker.ready.then((r) => new URL(r.scope).pathname)),
                 "/juegoquiz/");
    const versions = () => page.evaluate(() => caches.keys());
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 20_000 });
    const [first] = await versions();

    const html = join(pageDir, "index.html");
    writeFileSync(html, readFileSync(html, "utf8").replace("<title>JuegoQuiz</title>", "<title>JuegoQuiz 2</title>"));
    build();
    await page.reload();
    await waitStarted(page);
    await page.waitForFunction((old) => caches.keys().then((k) => k.length === 1 && k[0] !== old), { timeout: 20_000 }, first);
    server.close();
    server.closeAllConnections?.();
    await page.setOfflineMode(true);
    await page.reload();
    await waitStarted(page);
    assert.equal(await page.title(), "JuegoQuiz 2", "offline, the new build is the one kept");
  },

  // The save goes out as a download of datos.dat, from the game's button and from the page.
  async export({ server, browser }) {
    const downloads = join(scratch, "downloads");
    mkdirSync(downloads, { recursive: true });
    const session = await browser.target().createCDPSession();
    await session.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
    const page = await openGame(browser, server.url);
    await tapCanvas(page, standin.exportButton);
    await sleep(500);
    assert.deepEqual(readdirSync(downloads), [], "nothing to export before the first save");
    assert.ok((await page.evaluate(() => window.juegoquiz.log)).some((l) => l.startsWith("export: nothing to export")));

    for (let i = 0; i < 3; ++i) await tapCanvas(page, standin.tapButton);
    await tapCanvas(page, standin.exportButton);
    const file = join(downloads, "datos.dat");
    for (let i = 0; i < 100 && !readdirSync(downloads).includes("datos.dat"); ++i) await sleep(100);
    assert.equal(readFileSync(file, "latin1"), saveOf(3));

    rmSync(file);
    await tapCanvas(page, standin.tapButton);
    await page.evaluate(() => window.juegoquiz.exportSave());
    for (let i = 0; i < 100 && !readdirSync(downloads).includes("datos.dat"); ++i) await sleep(100);
    assert.equal(readFileSync(file, "latin1"), saveOf(4));
  },

  // A chosen file replaces the save only when the game would load it; the game restarts on it.
  async import({ server, browser }) {
    const page = await openGame(browser, server.url);
    await tapCanvas(page, standin.tapButton);
    await saved(page);
    const choose = async (bytes) => {
      const path = join(scratch, `chosen-${Date.now()}.dat`);
      writeFileSync(path, bytes);
      const [chooser] = await Promise.all([page.waitForFileChooser(), tapCanvas(page, standin.importButton)]);
      await chooser.accept([path]);
      await sleep(300);
    };

    for (const bad of ["", "juegoquiz stand-in\ntaps 12", saveOf(10000), saveOf(-1), "\u0000".repeat(5000)]) {
      await choose(bad);
      assert.equal(await counterShown(page), 1, `refused: ${JSON.stringify(bad).slice(0, 40)}`);
    }
    const refusals = (await page.evaluate(() => window.juegoquiz.log)).filter((l) => l.includes("import refused"));
    assert.equal(refusals.length, 5);
    // A file far larger than any save is refused before it is read.
    await choose(Buffer.alloc(2 << 20, "x"));
    assert.ok((await page.evaluate(() => window.juegoquiz.log)).some((l) => l.startsWith("import: refused: 2097152 bytes")));
    assert.equal(await counterShown(page), 1);
    assert.equal(await page.evaluate(() => new TextDecoder().decode(window.juegoquiz.storage.read("datos.dat"))),
                 saveOf(1), "a refused file leaves the save as it was");

    await choose(saveOf(42));
    assert.equal(await counterShown(page), 42);
    await saved(page);
    await page.reload();
    await waitStarted(page);
    assert.equal(await counterShown(page), 42, "the imported save is kept");
  },

  // Links open in a new tab without a handle on the game, and only http and https ones.
  async links({ server, browser }) {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(() => {
      window.opened = [];
      window.realOpen = window.open;
      window.open = (...args) => {
        window.opened.push(args);
        return null;
      };
    });
    await openGame(browser, server.url, page);
    await tapCanvas(page, standin.linkButton);
    assert.deepEqual(await page.evaluate(() => window.opened),
                     [["https://juegoquiz.example.org/privacidad", "_blank", "noopener,noreferrer"]]);

    const refused = ["javascript:alert(1)", "data:text/html,<p>x", "file:///etc/passwd", "ftp://example.org/",
                     "/privacidad", "", "https//missing-colon"];
    const results = await page.evaluate((urls) => urls.map((u) => window.juegoquiz.openLink(u)), refused);
    assert.deepEqual(results, refused.map(() => false));
    assert.equal((await page.evaluate(() => window.opened)).length, 1, "nothing else was opened");

    // A real new tab: its page cannot reach back to the game.
    const target = `${server.url}manifest.webmanifest?opened`;
    await page.evaluate(() => {
      window.open = window.realOpen;
    });
    const [tab] = await Promise.all([
      browser.waitForTarget((t) => t.url() === target, { timeout: 10_000 }),
      page.evaluate((u) => window.juegoquiz.openLink(u), target),
    ]);
    const opened = await tab.page();
    assert.equal(await opened.evaluate(() => window.opener), null);
  },

  // One game per browser profile: a second tab waits, saying why, and starts once the first
  // one closes.
  async two_tabs({ server, browser }) {
    const first = await openGame(browser, server.url);
    await tapCanvas(first, standin.tapButton);
    await saved(first);
    const second = await browser.newPage();
    second.on("console", (m) => console.log(`  second page ${m.type()}: ${m.text()}`));
    await second.goto(server.url);
    await sleep(1000);
    assert.equal(await second.evaluate(() => window.juegoquiz.started), false);
    const notice = await second.evaluate(() => document.getElementById("aviso").textContent);
    assert.equal(notice, "JuegoQuiz ya está abierto en otra pestaña o ventana: empezará aquí cuando la cierres.");
    await first.close();
    await waitStarted(second);
    assert.equal(await counterShown(second), 1, "the second tab starts from the first one's save");
    assert.equal(await second.evaluate(() => document.getElementById("aviso").hidden), true);
  },

  // A save the browser does not keep is never reported as kept: a write that IndexedDB refuses,
  // and one that it reports done while it keeps the older copy. Once IndexedDB works again the
  // save goes through by itself.
  async storage_failure({ server, browser }) {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(() => {
      window.sabotage = null;
      const put = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function (value, key) {
        if (window.sabotage === "refuse") throw new DOMException("the disk is full", "QuotaExceededError");
        if (window.sabotage === "stale" && value?.timestamp) {
          return put.call(this, { ...value, timestamp: new Date(0) }, key);
        }
        return put.call(this, value, key);
      };
    });
    await openGame(browser, server.url, page);
    await tapCanvas(page, standin.tapButton);
    await saved(page);
    for (const [mode, taps] of [["refuse", 2], ["stale", 3]]) {
      await page.evaluate((m) => {
        window.sabotage = m;
      }, mode);
      await tapCanvas(page, standin.tapButton);
      await sleep(1500);
      assert.equal(await page.evaluate(() => window.juegoquiz.storage.status), 1, `${mode}: still pending`);
      assert.deepEqual(colourAt(await screenshot(page), 500, 35), standin.colours.gold,
                       `${mode}: the game shows the save is not kept`);
      const log = await page.evaluate(() => window.juegoquiz.log);
      assert.ok(log.some((l) => l.startsWith("storage: not saved yet")), `${mode}: the failure is logged`);
      await page.evaluate(() => {
        window.sabotage = null;
      });
      await saved(page);
      assert.deepEqual(colourAt(await screenshot(page), 500, 35), standin.colours.green);
      await page.reload();
      await waitStarted(page);
      assert.equal(await counterShown(page), taps, `${mode}: the retried save is the one kept`);
    }
  },

  // Storage that cannot be read at start-up: the game plays, says it cannot save, and leaves the
  // saves the browser holds alone, so that a later start finds them.
  async storage_unreadable({ server, browser }) {
    const page = await openGame(browser, server.url);
    for (let i = 0; i < 3; ++i) await tapCanvas(page, standin.tapButton);
    await saved(page);
    const { identifier } = await page.evaluateOnNewDocument(() => {
      IDBFactory.prototype.open = () => {
        throw new DOMException("storage is switched off", "InvalidStateError");
      };
    });
    await page.reload();
    await waitStarted(page);
    assert.equal(await page.evaluate(() => window.juegoquiz.storage.status), 2);
    assert.deepEqual(colourAt(await screenshot(page), 500, 35), [237, 84, 84], "the game shows it cannot save");
    assert.equal(await counterShown(page), 0, "nothing loaded");
    await tapCanvas(page, standin.tapButton);
    assert.equal(await counterShown(page), 1, "the game plays on");
    const log = await page.evaluate(() => window.juegoquiz.log);
    assert.ok(log.includes("storage: the game plays without saving: the browser's storage cannot be read"));
    assert.ok(log.includes("storage: not saved: the browser's storage is not available"));

    await page.removeScriptToEvaluateOnNewDocument(identifier);
    await page.reload();
    await waitStarted(page);
    assert.equal(await counterShown(page), 3, "the saves from before are still there");
  },

  // Idle, the game draws nothing and asks for no animation frame; after a tap it animates, then
  // stops again.
  async idle({ server, browser }) {
    const page = await browser.newPage();
    await countFrameRequests(page);
    await openGame(browser, server.url, page);
    const count = () => page.evaluate(() => [window.frameRequests, window.juegoquiz.stats.draws]);
    const before = await count();
    await sleep(1500);
    assert.deepEqual(await count(), before, "nothing asked for or drawn while idle");
    await tapCanvas(page, standin.tapButton);
    await sleep(100);
    const animating = await count();
    assert.ok(animating[1] > before[1] + 1, "the tap's ring animates over several frames");
    await settled(page);
    const after = await count();
    await sleep(1500);
    assert.deepEqual(await count(), after, "idle again after the animation");
  },

  // A lost WebGL context (phones take it from pages in the background) comes back with the
  // same picture: shapes, text bitmaps and all.
  async context_lost({ server, browser }) {
    const page = await openGame(browser, server.url);
    await tapCanvas(page, standin.tapButton);
    await settled(page);
    const before = await screenshot(page);
    await page.evaluate(() => {
      window.loseContext = document.getElementById("juego").getContext("webgl").getExtension("WEBGL_lose_context");
      window.loseContext.loseContext();
    });
    await sleep(300);
    await tapCanvas(page, standin.tapButton);  // input while the context is gone: counted, not drawn
    await page.evaluate(() => window.loseContext.restoreContext());
    await page.waitForFunction(() => window.juegoquiz.log.some((l) => l.includes("WebGL context is back")));
    await settled(page);
    const after = await screenshot(page);
    assert.equal(readCounter(after), 2);
    await page.evaluate(() => {
      window.juegoquiz.importBytes(new TextEncoder().encode("juegoquiz stand-in\ntaps 1\n"));
    });
    await settled(page);
    const again = await screenshot(page);
    assert.equal(differingPixels(before, again), 0, "the same screen as before the loss, to the pixel");
  },

  // Keys: the game's own reach C++ and do not also act on the page; others are left alone.
  async keys({ server, browser }) {
    const page = await openGame(browser, server.url);
    await page.evaluate(() => {
      window.prevented = {};
      window.addEventListener("keydown", (e) => {
        window.prevented[e.key] = e.defaultPrevented;
      });
    });
    await page.keyboard.press("Enter");
    await page.keyboard.press(" ");
    assert.equal(await counterShown(page), 2);
    for (const key of ["Tab", "ArrowDown", "Escape", "a", "b"]) await page.keyboard.press(key);
    assert.deepEqual(await page.evaluate(() => window.prevented),
                     { Enter: true, " ": true, Tab: true, ArrowDown: true, Escape: true, a: false, b: false });
  },
};

const run = cases[name];
if (!run) {
  console.error(`usage: node tests/web/browser_test.mjs CASE SITE SCRATCH; cases: ${Object.keys(cases).join(", ")}`);
  process.exit(2);
}
await needBrowser(site);
rmSync(scratch, { recursive: true, force: true });
mkdirSync(scratch, { recursive: true });
await withBrowser(site, scratch, (context) => run(context));
console.log(`web.${name}: passed`);
