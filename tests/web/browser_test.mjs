// The browser build in headless Chromium, as a phone (390 x 844 CSS pixels at a ratio of 3,
// touch) or at the desktop screenshot's own size (540 x 960 at a ratio of 1) where the page's
// pixels are compared with the desktop's: one case per run, each with its own server,
// browser and profile. Where the scene places things comes from the desktop's driver
// (tests/web/game.mjs), so the taps and pixel checks follow the scene as it is generated.
//
//   node tests/web/browser_test.mjs CASE SITE_DIR SCRATCH_DIR
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { cpSync, mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { startServer } from "../../web/serve.mjs";
import { countFrameRequests } from "./browser.mjs";
import {
  answerButton, answers, decodeSave, desktopScreenshot, imageColour, needPrograms, rectOf, saveAfter,
} from "./game.mjs";
import {
  differingPixels, letterbox, needBrowser, openGame, pixelsOfColour, saved, screenshot, settled, sleep, tapCanvas,
  waitStarted, withBrowser,
} from "./harness.mjs";

const [name, site, scratch] = process.argv.slice(2);
const webDir = fileURLToPath(new URL("../../web", import.meta.url));

// The desktop screenshot's size: one canvas unit a pixel, no bars.
const desktopSize = Object.freeze({ width: 540, height: 960, deviceScaleFactor: 1, isMobile: true, hasTouch: true });

// The desktop's software renderer and the page's WebGL (SwiftShader here) rasterise draw/'s
// very same rectangles, triangles and bitmaps (draw.wasm_frame_matches_native proves the frames
// equal), but by different rules: SDL's software triangles land up to a pixel up and left of
// WebGL's on slanted edges (a tick's strokes, a star's points, a rounded corner), and a blend
// may round its last bit the other way. So a pixel counts as the same when it is within 8
// levels a channel of the other image's pixel at most one step away (both ways round), and
// 0.05 % of a region may still differ: what the two draw differently at all (a missing tick,
// another digit, a colour off by more than 3 %) is far more than that.
const sameLevels = 8;
const sameShare = 0.0005;

function assertLooksLike(a, b, rect, label) {
  const r = rect ?? [0, 0, 540, 960];
  const area = Math.round(r[2] * r[3] * (a.width / 540) ** 2);
  const exact = differingPixels(a, b, sameLevels, rect);
  const differ = differingPixels(a, b, sameLevels, rect, 1);
  console.log(`  ${label}: of ${area} pixels, ${exact} differ by more than ${sameLevels} levels, ` +
              `${differ} with a step's reach`);
  assert.ok(differ <= Math.max(2, area * sameShare), `${label}: ${differ} of ${area} pixels differ`);
}

function assertDiffers(a, b, rect, label) {
  const differ = differingPixels(a, b, sameLevels, rect, 1);
  assert.ok(differ > 20, `${label}: the two should differ, but only ${differ} pixels do`);
}

const toBoard = ["BotonJugar", "BotonDificultadPrincipiante"];
const pressLines = (names) => names.map((n) => `press ${n}`);

// Taps each named object's centre, as a player's finger would.
async function tapAll(page, names) {
  for (const n of names) await tapCanvas(page, rectOf(n));
}

// Question n answered by touch from the main menu, back on the level board after it.
async function answerByTouch(page, n, right = true, fromMenu = true) {
  if (fromMenu) await tapAll(page, toBoard);
  await tapAll(page, [`Pregunta${n}`, answerButton(n, right), `Pregunta${n}Volver`]);
}

async function menuChoice(page, action) {
  await page.tap("#menu-abrir");
  await page.tap(`#menu-opciones [data-action="${action}"]`);
}

async function atDesktopSize(page) {
  await page.setViewport(desktopSize);
  await page.reload();
  await waitStarted(page);
  // The page's own menu sits over the canvas's corner at this size; it is not the game's.
  await page.evaluate(() => {
    document.getElementById("menu").hidden = true;
  });
  await settled(page);
}

const header = () => [rectOf("EstrellasGanadasText"), rectOf("EstrellasPerdidasText")];

const cases = {
  // A question answered by touch through the letterbox: the tick shows on its tile where the
  // scene places it, and a reload finds the progress, the star count and the tick as the
  // desktop draws them.
  async answer_by_touch({ server, browser }) {
    const page = await openGame(browser, server.url);
    assert.equal(await page.evaluate(() => document.characterSet), "UTF-8");
    assert.deepEqual(await page.evaluate(() => [document.getElementById("juego").width, document.getElementById("juego").height]),
                     [1170, 2532], "one canvas pixel per device pixel at ratio 3");
    const tick = rectOf("Pregunta1PalomaCorrecto");
    const green = imageColour("Pregunta1PalomaCorrecto");
    await tapAll(page, toBoard);
    const before = pixelsOfColour(await screenshot(page), tick, green);
    await answerByTouch(page, 1, true, false);
    const after = pixelsOfColour(await screenshot(page), tick, green);
    console.log(`  the tick's colour: ${before.count} then ${after.count} of ${after.of} pixels of its place`);
    assert.ok(before.count < after.of * 0.02, "no tick before the answer");
    assert.ok(after.count > after.of * 0.15, "the tick shows after it");
    assert.ok(await page.evaluate(() => window.juegoquiz.audio.played) > 0, "the taps played their clips");

    await saved(page);
    await atDesktopSize(page);
    await tapAll(page, toBoard);
    const shown = await screenshot(page);
    if (process.env.JUEGOQUIZ_KEEP_SHOTS) writeFileSync(join(scratch, "page.png"), await page.screenshot({ type: "png" }));
    const answered = desktopScreenshot(pressLines(toBoard), { scratch, save: saveAfter(answers(1, 1), scratch) });
    const fresh = desktopScreenshot(pressLines(toBoard), { scratch });
    for (const [rect, what] of [[rectOf("EstrellasGanadasText"), "the star count"], [rectOf("Pregunta1"), "the tick's tile"]]) {
      assertLooksLike(shown, answered, rect, `${what} after a reload`);
      assertDiffers(shown, fresh, rect, `${what} against a new game's`);
    }
  },

  // The menu as the page draws it is the desktop's software-rendered screenshot of the same
  // frame, at the same size.
  async menu_matches_desktop({ server, browser }) {
    const page = await openGame(browser, server.url);
    await atDesktopSize(page);
    const shown = await screenshot(page);
    assert.deepEqual([shown.width, shown.height], [540, 960]);
    assertLooksLike(shown, desktopScreenshot(["frames 2"], { scratch }), null, "the main menu");
  },

  // Sharp at any ratio: the backing store follows the screen's pixels, and the Jugar button's
  // edge goes from the background to its colour in one pixel, nothing blended between. A turn
  // of the phone resizes it while the game runs.
  async ratios({ server, browser }) {
    const page = await openGame(browser, server.url);
    const jugar = rectOf("BotonJugar");
    const green = imageColour("BotonJugar");
    const check = async (width, height, ratio) => {
      await page.waitForFunction((w, h) => document.getElementById("juego").width === w &&
                                           document.getElementById("juego").height === h,
                                 { timeout: 10_000 }, width * ratio, height * ratio);
      await settled(page);
      const image = await screenshot(page);
      const label = `${width}x${height} at ${ratio}`;
      assert.deepEqual([image.width, image.height], [width * ratio, height * ratio], label);
      const [edge, y] = letterbox(image.width, image.height).toPixels(jugar[0], jugar[1] + jugar[3] / 2).map(Math.round);
      const row = [];
      for (let x = edge - 3; x <= edge + 3; ++x) row.push(image.at(x, y).slice(0, 3).join(","));
      assert.equal(new Set(row).size, 2, `${label}: one step from background to button: ${row.join(" ")}`);
      assert.ok(row.includes(green.join(",")), `${label}: the button's own colour: ${row.join(" ")}`);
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

  // Once the service worker is in, the game starts with no network and no server at all, with
  // its progress, and plays.
  async offline({ server, browser }) {
    const page = await openGame(browser, server.url);
    await page.setViewport(desktopSize);
    await page.reload();
    await waitStarted(page);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 20_000 });
    await answerByTouch(page, 1);
    await saved(page);
    await page.reload();
    await waitStarted(page);
    const online = await screenshot(page);

    server.close();
    server.closeAllConnections?.();
    await page.setOfflineMode(true);
    const answered = [];
    page.on("response", (r) => answered.push([r.url(), r.fromServiceWorker()]));
    await page.reload();
    await waitStarted(page);
    const fromNetwork = answered.filter(([, worker]) => !worker).map(([url]) => url);
    assert.deepEqual(fromNetwork, [], "every file came from the service worker");
    for (const file of ["juegoquiz.wasm", "juegoquiz.js", "js/app.mjs", "fonts/DejaVuSans.ttf"]) {
      assert.ok(answered.some(([url]) => url.endsWith(file)), `${file} was loaded`);
    }
    const other = await page.evaluate(() => fetch(`not-kept-${Date.now()}`).then(() => "answered", () => "failed"));
    assert.equal(other, "failed", "the network really is gone");
    const offline = await screenshot(page);
    for (const rect of header()) assertLooksLike(offline, online, rect, "offline, the progress");
    await answerByTouch(page, 2);
    await tapAll(page, ["DificultadPrincipianteVolver"]);
    assertDiffers(await screenshot(page), online, rectOf("EstrellasGanadasText"), "offline, a new star");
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

  // The page's menu exports the save as a download of datos.dat, which the desktop's save tool
  // decodes to the progress made by touch.
  async export({ server, browser }) {
    const downloads = join(scratch, "downloads");
    mkdirSync(downloads, { recursive: true });
    const session = await browser.target().createCDPSession();
    await session.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
    const page = await openGame(browser, server.url);
    await menuChoice(page, "exportSave");
    await sleep(500);
    assert.deepEqual(readdirSync(downloads), [], "nothing to export before the first save");
    assert.match(await page.$eval("#mensaje", (e) => e.textContent), /Todavía no hay ninguna partida guardada/);

    await answerByTouch(page, 1, true);
    await answerByTouch(page, 2, false, false);
    await saved(page);
    await menuChoice(page, "exportSave");
    const file = join(downloads, "datos.dat");
    for (let i = 0; i < 100 && !readdirSync(downloads).includes("datos.dat"); ++i) await sleep(100);
    const record = decodeSave(file);
    assert.equal(record.EstrellasGanadas, 1);
    assert.equal(record.EstrellasPerdidas, 1);
    assert.equal(record.Pregunta1CorrectaIncorrecta, "co");
    assert.equal(record.Pregunta2CorrectaIncorrecta, "in");
    assert.equal(record.Pregunta3CorrectaIncorrecta, "");
    assert.deepEqual(readFileSync(file), Buffer.from(await page.evaluate(() => [...window.juegoquiz.storage.read("datos.dat")])),
                     "the file is the save's own bytes");
  },

  // A chosen file replaces the save only when the save component would load it; the game
  // restarts on it, as the desktop plays that file.
  async import({ server, browser }) {
    const page = await openGame(browser, server.url);
    await page.setViewport(desktopSize);
    await page.reload();
    await waitStarted(page);
    await answerByTouch(page, 1);
    await tapAll(page, ["DificultadPrincipianteVolver", "SelectorVolver"]);
    await saved(page);
    const own = await page.evaluate(() => [...window.juegoquiz.storage.read("datos.dat")]);
    const menuBefore = await screenshot(page);
    const choose = async (bytes) => {
      const path = join(scratch, `chosen-${Date.now()}.dat`);
      writeFileSync(path, bytes);
      const [chooser] = await Promise.all([page.waitForFileChooser(), menuChoice(page, "importSave")]);
      await chooser.accept([path]);
      await sleep(400);
      await settled(page);
    };

    const good = saveAfter([...answers(1, 7), ...answers(8, 9, false)], scratch);
    for (const [bad, what] of [[Buffer.alloc(0), "an empty file"], [Buffer.from("juegoquiz".repeat(40)), "text"],
                               [good.subarray(0, 1000), "a save cut short"], [Buffer.alloc(2 << 20, 7), "2 MiB"]]) {
      await choose(bad);
      assert.match(await page.$eval("#mensaje", (e) => e.textContent), /no es una partida de JuegoQuiz/, what);
      assert.deepEqual(await page.evaluate(() => [...window.juegoquiz.storage.read("datos.dat")]), own,
                       `${what}: the save is as it was`);
      for (const rect of header()) assertLooksLike(await screenshot(page), menuBefore, rect, `${what}: the game goes on as it was`);
    }
    const refusals = (await page.evaluate(() => window.juegoquiz.log)).filter((l) => l.includes("import refused"));
    assert.equal(refusals.length, 3, "each file that reached the game was refused with its reason");

    await choose(good);
    assert.match(await page.$eval("#mensaje", (e) => e.textContent), /Partida importada/);
    const desktop = desktopScreenshot(["frames 2"], { scratch, save: good });
    await page.evaluate(() => {
      document.getElementById("mensaje").hidden = true;
    });
    for (const rect of header()) assertLooksLike(await screenshot(page), desktop, rect, "the imported progress");
    await saved(page);
    await page.reload();
    await waitStarted(page);
    await page.evaluate(() => {
      document.getElementById("menu").hidden = true;
    });
    assertLooksLike(await screenshot(page), desktop, null, "the imported save after a reload");
  },

  // The privacy button opens its page in a new tab without a handle on the game, and only
  // http and https addresses open at all.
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
    await tapAll(page, ["BotonPrivacidad"]);
    const opened = await page.evaluate(() => window.opened);
    assert.equal(opened.length, 1);
    assert.match(opened[0][0], /^https:\/\//);
    assert.deepEqual(opened[0].slice(1), ["_blank", "noopener,noreferrer"]);

    const refused = ["javascript:alert(1)", "data:text/html,<p>x", "file:///etc/passwd", "ftp://example.org/",
                     "/privacidad", "", "https//missing-colon"];
    const results = await page.evaluate((urls) => urls.map((u) => window.juegoquiz.openLink(u)), refused);
    assert.deepEqual(results, refused.map(() => false));
    assert.equal((await page.evaluate(() => window.opened)).length, 1, "nothing else was opened");

    const target = `${server.url}manifest.webmanifest?opened`;
    await page.evaluate(() => {
      window.open = window.realOpen;
    });
    const [tab] = await Promise.all([
      browser.waitForTarget((t) => t.url() === target, { timeout: 10_000 }),
      page.evaluate((u) => window.juegoquiz.openLink(u), target),
    ]);
    assert.equal(await (await tab.page()).evaluate(() => window.opener), null);
  },

  // One game per browser profile: a second tab waits, saying why, and starts once the first
  // one closes, from the first one's save.
  async two_tabs({ server, browser }) {
    const first = await openGame(browser, server.url);
    await first.setViewport(desktopSize);
    await answerByTouch(first, 1);
    await saved(first);
    const second = await browser.newPage();
    await second.setViewport(desktopSize);
    second.on("console", (m) => console.log(`  second page ${m.type()}: ${m.text()}`));
    await second.goto(server.url);
    await sleep(1000);
    assert.equal(await second.evaluate(() => window.juegoquiz.started), false);
    assert.equal(await second.evaluate(() => document.getElementById("aviso").textContent),
                 "JuegoQuiz ya está abierto en otra pestaña o ventana: empezará aquí cuando la cierres.");
    await first.close();
    await waitStarted(second);
    await second.evaluate(() => {
      document.getElementById("menu").hidden = true;
    });
    assert.equal(await second.evaluate(() => document.getElementById("aviso").hidden), true);
    const desktop = desktopScreenshot(["frames 2"], { scratch, save: saveAfter(answers(1, 1), scratch) });
    for (const rect of header()) assertLooksLike(await screenshot(second), desktop, rect, "the second tab's progress");
  },

  // A save the browser does not keep is never reported as kept: a write that IndexedDB refuses,
  // and one that it reports done while it keeps the older copy. Once IndexedDB works again the
  // save goes through by itself, and a reload finds it.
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
    await page.setViewport(desktopSize);
    await page.reload();
    await waitStarted(page);
    for (const [mode, question] of [["refuse", 1], ["stale", 2]]) {
      await page.evaluate((m) => {
        window.sabotage = m;
      }, mode);
      await answerByTouch(page, question);
      await tapAll(page, ["DificultadPrincipianteVolver", "SelectorVolver"]);
      await sleep(1500);
      assert.equal(await page.evaluate(() => window.juegoquiz.storage.status), 1, `${mode}: still pending`);
      const log = await page.evaluate(() => window.juegoquiz.log);
      assert.ok(log.some((l) => l.startsWith("storage: not saved yet")), `${mode}: the failure is logged`);
      await page.evaluate(() => {
        window.sabotage = null;
      });
      await saved(page);
      await page.reload();
      await waitStarted(page);
      await page.evaluate(() => {
        document.getElementById("menu").hidden = true;
      });
      const desktop = desktopScreenshot(["frames 2"], { scratch, save: saveAfter(answers(1, question), scratch) });
      for (const rect of header()) assertLooksLike(await screenshot(page), desktop, rect, `${mode}: the retried save`);
    }
  },

  // Storage that cannot be read at start-up: the game plays, the page says it cannot save, and
  // the saves the browser holds are left alone, so that a later start finds them.
  async storage_unreadable({ server, browser }) {
    const page = await openGame(browser, server.url);
    await page.setViewport(desktopSize);
    await answerByTouch(page, 1);
    await saved(page);
    const { identifier } = await page.evaluateOnNewDocument(() => {
      IDBFactory.prototype.open = () => {
        throw new DOMException("storage is switched off", "InvalidStateError");
      };
    });
    await page.reload();
    await waitStarted(page);
    assert.equal(await page.evaluate(() => window.juegoquiz.storage.status), 2);
    assert.equal(await page.$eval("#guardado", (e) => e.hidden), false, "the page says it cannot save");
    await page.evaluate(() => {
      document.getElementById("menu").hidden = true;
      document.getElementById("guardado").hidden = true;
    });
    const fresh = desktopScreenshot(["frames 2"], { scratch });
    for (const rect of header()) assertLooksLike(await screenshot(page), fresh, rect, "nothing loaded");
    await answerByTouch(page, 1);
    assert.equal(await page.evaluate(() => window.juegoquiz.stopped), false, "the game plays on");
    const log = await page.evaluate(() => window.juegoquiz.log);
    assert.ok(log.includes("storage: the game plays without saving: the browser's storage cannot be read"));
    assert.ok(log.includes("storage: not saved: the browser's storage is not available"));

    await page.removeScriptToEvaluateOnNewDocument(identifier);
    await page.reload();
    await waitStarted(page);
    await page.evaluate(() => {
      document.getElementById("menu").hidden = true;
    });
    const before = desktopScreenshot(["frames 2"], { scratch, save: saveAfter(answers(1, 1), scratch) });
    for (const rect of header()) assertLooksLike(await screenshot(page), before, rect, "the saves from before");
  },

  // A save the game cannot write (the data folder made read-only under it) fails inside the
  // answer's operation: the failure goes to the console and the game goes on, the answer shown.
  async component_failure({ server, browser }) {
    const page = await openGame(browser, server.url);
    await page.evaluate(() => window.juegoquiz.storage.fs.chmod("/data", 0o555));
    await answerByTouch(page, 1);
    const log = await page.evaluate(() => window.juegoquiz.log);
    const failure = log.find((l) => l.includes("GameManager") && l.includes("Respuesta"));
    assert.ok(failure, `the failed save is in the log: ${log.slice(-5).join(" | ")}`);
    console.log(`  logged: ${failure}`);
    assert.equal(await page.evaluate(() => window.juegoquiz.stopped), false, "the game goes on");
    const tick = pixelsOfColour(await screenshot(page), rectOf("Pregunta1PalomaCorrecto"), imageColour("Pregunta1PalomaCorrecto"));
    assert.ok(tick.count > tick.of * 0.15, "the answer shows");
    await page.evaluate(() => window.juegoquiz.storage.fs.chmod("/data", 0o755));
    await answerByTouch(page, 2, true, false);
    await saved(page);
    const file = join(scratch, "datos.dat");
    writeFileSync(file, Buffer.from(await page.evaluate(() => [...window.juegoquiz.storage.read("datos.dat")])));
    const record = decodeSave(file);
    assert.equal(record.EstrellasGanadas, 2, "the next save holds both answers");
  },

  // A datos.dat that does not decode: the game plays as new, and its first save keeps the
  // damaged bytes aside (a copy, since the browser's file system has no hard links) before it
  // replaces them; both files are in the browser's storage after a reload.
  async damaged_save_kept({ server, browser }) {
    const page = await openGame(browser, server.url);
    const damaged = "esto no es una partida";
    await page.evaluate((text) => {
      const s = window.juegoquiz.storage;
      s.fs.writeFile("/data/datos.dat", text);
      s.persist("/data/datos.dat");
    }, damaged);
    await saved(page);
    await page.reload();
    await waitStarted(page);
    await answerByTouch(page, 1);
    await saved(page);
    await page.reload();
    await waitStarted(page);
    const files = await page.evaluate(() => window.juegoquiz.storage.fs.readdir("/data").filter((f) => !f.startsWith(".")));
    assert.ok(files.includes("datos.dat.damaged-1"), `the damaged bytes are kept: ${files}`);
    assert.equal(await page.evaluate(() => new TextDecoder().decode(window.juegoquiz.storage.read("datos.dat.damaged-1"))), damaged);
    const file = join(scratch, "datos.dat");
    writeFileSync(file, Buffer.from(await page.evaluate(() => [...window.juegoquiz.storage.read("datos.dat")])));
    assert.equal(decodeSave(file).Pregunta1CorrectaIncorrecta, "co");
    assert.deepEqual(files.filter((f) => f.includes(".tmp") || f.startsWith("datos.dat.")), ["datos.dat.damaged-1"],
                     "no temporary file is left");
  },

  // Idle, the game draws nothing and asks for no animation frame; a tap animates and stops; the
  // hint's one-second wait ends by itself, on a timer, not on frames, and shows the answer as
  // the desktop does after the same wait.
  async idle({ server, browser }) {
    const page = await browser.newPage();
    await countFrameRequests(page);
    await openGame(browser, server.url, page);
    await page.setViewport(desktopSize);
    await page.reload();
    await waitStarted(page);
    await page.evaluate(() => {
      document.getElementById("menu").hidden = true;
    });
    const count = () => page.evaluate(() => [window.frameRequests, window.juegoquiz.stats.draws]);
    const quiet = async (label) => {
      await settled(page);
      const before = await count();
      await sleep(1500);
      assert.deepEqual(await count(), before, `${label}: nothing asked for or drawn while idle`);
    };
    await quiet("at start");
    await tapAll(page, [...toBoard, "Pregunta1"]);
    await quiet("after taps");
    const drawsBefore = (await count())[1];
    await tapCanvas(page, rectOf("Pregunta1Pista"));
    await sleep(1600);
    await quiet("after the hint");
    assert.ok((await count())[1] > drawsBefore + 10, "the spinner turned over many frames");
    const desktop = desktopScreenshot([...pressLines([...toBoard, "Pregunta1", "Pregunta1Pista"]), "wait 1.5"], { scratch });
    if (process.env.JUEGOQUIZ_KEEP_SHOTS) writeFileSync(join(scratch, "page.png"), await page.screenshot({ type: "png" }));
    assertLooksLike(await screenshot(page), desktop, rectOf("PanelPistaSolucion1"), "the hint after its wait");
  },

  // A lost WebGL context (phones take it from pages in the background) comes back with the
  // same picture: shapes, text bitmaps and all.
  async context_lost({ server, browser }) {
    const page = await openGame(browser, server.url);
    await tapAll(page, toBoard);
    const before = await screenshot(page);
    await page.evaluate(() => {
      window.loseContext = document.getElementById("juego").getContext("webgl").getExtension("WEBGL_lose_context");
      window.loseContext.loseContext();
    });
    await sleep(300);
    await tapAll(page, ["Pregunta1"]);  // input while the context is gone: played, not drawn
    await tapAll(page, ["Pregunta1Volver"]);
    await page.evaluate(() => window.loseContext.restoreContext());
    await page.waitForFunction(() => window.juegoquiz.log.some((l) => l.includes("WebGL context is back")));
    await settled(page);
    assert.equal(differingPixels(before, await screenshot(page)), 0, "the same screen as before the loss, to the pixel");
  },

  // Keys: the game's own reach it (Tab moves the focus, Enter presses, as on the desktop) and do
  // not also act on the page; others are left alone.
  async keys({ server, browser }) {
    const page = await openGame(browser, server.url);
    await atDesktopSize(page);
    await page.evaluate(() => {
      window.prevented = [];
      window.addEventListener("keydown", (e) => {
        window.prevented.push(`${e.ctrlKey ? "Control+" : ""}${e.key} ${e.defaultPrevented}`);
      });
    });
    await page.keyboard.press("Tab");
    await settled(page);
    assertLooksLike(await screenshot(page), desktopScreenshot(["frames 2", "key Tab", "frames 2"], { scratch }), null,
                    "the focus ring");
    await page.keyboard.press("Enter");
    await settled(page);
    assertLooksLike(await screenshot(page), desktopScreenshot(["frames 2", "key Tab", "key Enter", "frames 30"], { scratch }),
                    null, "Enter pressed the focused button");
    for (const key of ["ArrowDown", "Escape", "a", "b"]) await page.keyboard.press(key);
    await page.keyboard.down("Control");
    await page.keyboard.press("Tab");
    await page.keyboard.up("Control");
    assert.deepEqual(await page.evaluate(() => window.prevented),
                     ["Tab true", "Enter true", "ArrowDown true", "Escape true", "a false", "b false",
                      "Control+Control false", "Control+Tab false"], "the game's keys, and no shortcut of the browser's");
  },
};

const run = cases[name];
if (!run) {
  console.error(`usage: node tests/web/browser_test.mjs CASE SITE SCRATCH; cases: ${Object.keys(cases).join(", ")}`);
  process.exit(2);
}
await needBrowser(site);
needPrograms();
rmSync(scratch, { recursive: true, force: true });
mkdirSync(scratch, { recursive: true });
await withBrowser(site, scratch, (context) => run(context));
console.log(`web.${name}: passed`);

