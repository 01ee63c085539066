// The browser cases of what is kept: offline starts, updates, export and import, and saves the
// browser refuses, cannot read or the game cannot write (run by browser_test.mjs).
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { cpSync, mkdirSync, readFileSync, readdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { startServer } from "../../web/serve.mjs";
import { answers, decodeSave, desktopScreenshot, imageColour, rectOf, saveAfter } from "./game.mjs";
import { openGame, pixelsOfColour, saved, screenshot, settled, sleep, waitStarted } from "./harness.mjs";
import {
  answerByTouch, assertLooksLike, desktopSize, header, saveChoice, scratch, site, tapAll, webDir,
} from "./browser_checks.mjs";
import { assertKeeps, controlled, countDownloads, downloadsEachOnce, playsOffline } from "./offline_checks.mjs";

const updateReady = (page) => page.waitForFunction(() => window.juegoquiz.values?.updateReady === "1", { timeout: 20_000 });

export const storageCases = {
  // Once the service worker is in, the game starts with no network and no server at all, with
  // its progress, and plays.
  async offline({ server, browser }) {
    const page = await openGame(browser, server.url);
    await playsOffline(page, () => {
      server.close();
      server.closeAllConnections?.();
    });
  },

  // A first visit downloads each file once, the service worker's install included: the install
  // takes what the page has just downloaded from the HTTP cache (each file's integrity proves
  // it this build's) and downloads only what the page did not load, and it keeps every file.
  async first_visit({ server, browser }) {
    const downloads = countDownloads(server);
    const page = await openGame(browser, server.url);
    await downloadsEachOnce(page, site, downloads);
  },

  // A new build is a new service worker: it installs beside the one that runs the page and
  // waits, and the page says that a new version is ready (a value the game shows, with its own
  // control to take it); the game the player is in goes on as it was, reload after reload,
  // until the player takes it. Then the page reloads into the new build, which keeps its own
  // files only, though the HTTP cache still holds the old build's, and the old ones are gone;
  // offline, the new build starts. The site is served from a folder of a larger one, as a host
  // would put it: every address in it is relative.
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
    await controlled(page);
    const [first] = await versions();

    // The new build: another page and another module, both in the HTTP cache as the old build had them.
    const edit = (file, change) => writeFileSync(join(pageDir, file), change(readFileSync(join(pageDir, file), "utf8")));
    edit("index.html", (html) => html.replace("<title>JuegoQuiz</title>", "<title>JuegoQuiz 2</title>"));
    edit("js/links.mjs", (js) => `${js}// the second build\n`);
    build();
    for (const time of ["the reload after the new build", "a reload while it waits"]) {
      await page.reload();
      await waitStarted(page);
      await updateReady(page);
      assert.equal(await page.title(), "JuegoQuiz", `${time}: the old build still runs the page`);
      assert.equal((await versions()).length, 2, `${time}: both builds are kept`);
    }

    await Promise.all([page.waitForNavigation(), page.evaluate(() => window.juegoquiz.updates.apply())]);
    await waitStarted(page);
    assert.equal(await page.title(), "JuegoQuiz 2", "taken: the page runs the new build");
    assert.equal(await page.evaluate(() => navigator.serviceWorker.ready.then((r) => r.waiting === null)), true,
                 "nothing more waits");
    await page.waitForFunction((old) => caches.keys().then((k) => k.length === 1 && k[0] !== old), { timeout: 20_000 }, first);
    await assertKeeps(page, served, "the new build");
    server.close();
    server.closeAllConnections?.();
    await page.setOfflineMode(true);
    await page.reload();
    await waitStarted(page);
    assert.equal(await page.title(), "JuegoQuiz 2", "offline, the new build is the one kept");
  },

  // The game's save screen exports the save as a download of datos.dat, which the desktop's
  // save tool decodes to the progress made by touch; what happened is said on that screen.
  async export({ server, browser }) {
    const downloads = join(scratch, "downloads");
    mkdirSync(downloads, { recursive: true });
    const session = await browser.target().createCDPSession();
    await session.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
    const page = await openGame(browser, server.url);
    await saveChoice(page, "BotonExportarPartida");
    await sleep(500);
    assert.deepEqual(readdirSync(downloads), [], "nothing to export before the first save");
    assert.match(await page.evaluate(() => window.juegoquiz.value("notice")), /Todavía no hay ninguna partida guardada/);
    assert.ok((await page.evaluate(() => window.juegoquiz.drawn())).includes("PanelTuPartidaAviso"), "said on the screen");
    await tapAll(page, ["PanelTuPartidaCerrar"]);

    await answerByTouch(page, 1, true);
    await answerByTouch(page, 2, false, false);
    await tapAll(page, ["DificultadPrincipianteVolver", "SelectorVolver"]);
    await saved(page);
    await saveChoice(page, "BotonExportarPartida");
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

  // A chosen file replaces the save only when the save component would load it, and only once
  // the player says yes to what the game says it holds and replaces; the game then restarts on
  // it, as the desktop plays that file. Every refusal says that the save is as it was.
  async import({ server, browser }) {
    const page = await openGame(browser, server.url);
    await page.setViewport(desktopSize);
    await page.reload();
    await waitStarted(page);
    await answerByTouch(page, 1);
    await tapAll(page, ["DificultadPrincipianteVolver", "SelectorVolver", "BotonTuPartida"]);
    await saved(page);
    const own = await page.evaluate(() => [...window.juegoquiz.storage.read("datos.dat")]);
    const screenBefore = await screenshot(page);
    const drawn = () => page.evaluate(() => window.juegoquiz.drawn());
    const choose = async (bytes) => {
      const path = join(scratch, `chosen-${Date.now()}.dat`);
      writeFileSync(path, bytes);
      const [chooser] = await Promise.all([page.waitForFileChooser(), tapAll(page, ["BotonImportarPartida"])]);
      await chooser.accept([path]);
      await sleep(400);
      await settled(page);
    };

    const good = saveAfter([...answers(1, 7), ...answers(8, 9, false)], scratch);
    for (const [bad, what] of [[Buffer.alloc(0), "an empty file"], [Buffer.from("juegoquiz".repeat(40)), "text"],
                               [good.subarray(0, 1000), "a save cut short"], [Buffer.alloc(2 << 20, 7), "2 MiB"]]) {
      await choose(bad);
      const said = await page.evaluate(() => window.juegoquiz.value("notice"));
      assert.match(said, /no es una partida de JuegoQuiz: no se ha importado\. Tu partida sigue como estaba\./, what);
      assert.ok(!(await drawn()).includes("PanelConfirmarImportar"), `${what}: nothing to say yes to`);
      assert.deepEqual(await page.evaluate(() => [...window.juegoquiz.storage.read("datos.dat")]), own,
                       `${what}: the save is as it was`);
      for (const rect of header()) assertLooksLike(await screenshot(page), screenBefore, rect, `${what}: the game goes on as it was`);
    }
    const refusals = (await page.evaluate(() => window.juegoquiz.log)).filter((l) => l.includes("import refused"));
    assert.equal(refusals.length, 3, "each file that reached the game was refused with its reason");

    // A good file: first the question, which a no leaves unanswered and the save untouched.
    await choose(good);
    assert.ok((await drawn()).includes("PanelConfirmarImportar"), "the game asks first");
    assert.equal(await page.evaluate(() => window.juegoquiz.value("importOffer")),
                 "El archivo tiene 7 ★ y 9 preguntas respondidas.\nReemplazará tu partida: 1 ★ y 1 pregunta respondida.");
    assert.deepEqual(await page.evaluate(() => [...window.juegoquiz.storage.read("datos.dat")]), own, "nothing replaced yet");
    await tapAll(page, ["PanelConfirmarImportarCancelar"]);
    assert.ok(!(await drawn()).includes("PanelConfirmarImportar"), "no: the question goes");
    assert.deepEqual(await page.evaluate(() => [...window.juegoquiz.storage.read("datos.dat")]), own, "no: nothing replaced");

    await choose(good);
    await tapAll(page, ["PanelConfirmarImportarAceptar"]);
    assert.match(await page.evaluate(() => window.juegoquiz.value("notice")), /Partida importada/);
    const desktop = desktopScreenshot(["frames 2"], { scratch, save: good });
    for (const rect of header()) assertLooksLike(await screenshot(page), desktop, rect, "the imported progress");
    await saved(page);
    assert.deepEqual(await page.evaluate(() => [...window.juegoquiz.storage.read("datos.dat")]), [...good], "the file, as it was chosen");
    await page.reload();
    await waitStarted(page);
    assertLooksLike(await screenshot(page), desktop, null, "the imported save after a reload");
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
    assert.ok((await page.evaluate(() => window.juegoquiz.drawn())).includes("SinGuardar"),
              "the game says it cannot save, in its header");
    assert.match(await page.evaluate(() => window.juegoquiz.value("storageProblem")), /No se puede guardar/);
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
};
