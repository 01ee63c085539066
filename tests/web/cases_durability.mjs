// The browser cases of saves that outlive the page: a phone ends a page whenever it likes (a
// reload, a closed tab, a killed renderer, the browser closed), also a moment after the answer
// the player has just given, and the next start still has it; and a save the game cannot make
// is said on the screen (run by browser_test.mjs).
import assert from "node:assert/strict";
import { mkdirSync, rmSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { chromiumFlags, findChromium } from "./browser.mjs";
import { answerButton, answers, decodeSave, desktopScreenshot, rectOf, saveAfter } from "./game.mjs";
import { kTestFramesPerSecond, paceFrames, saved, screenshot, settled, sleep, touchPoint, waitStarted } from "./harness.mjs";
import { assertLooksLike, desktopSize, header, scratch, tapAll, toBoard } from "./browser_checks.mjs";

const drawn = (page) => page.evaluate(() => window.juegoquiz.drawn());
const value = (page, name) => page.evaluate((n) => window.juegoquiz.value(n), name);

// A phone runs the page's JavaScript several times slower than this machine (DevTools offers 4x
// and 6x for a mid-range one): a write back to IndexedDB then takes about 200 ms instead of 100.
const phoneSlowdown = 6;

// The game's page, in `browser` (or one of its contexts), as fast as a phone's, at the desktop
// screenshot's size (one canvas unit a pixel), so that what it shows is compared with the
// desktop's picture of the same save. The page's own lines go to the test's output.
async function open(browser, url, setUp = null) {
  const page = await browser.newPage();
  await setUp?.(page);
  await paceFrames(page, kTestFramesPerSecond);
  await page.setViewport(desktopSize);
  page.on("console", (m) => {
    if (/^(storage|juegoquiz|import|export):/.test(m.text())) console.log(`  page: ${m.text()}`);
  });
  page.on("pageerror", (e) => console.log(`  page error: ${e.message}`));
  await page.goto(url);
  await waitStarted(page);
  return page;
}

// The page as slow as a phone's (or back to this machine's speed). Only from the deed's last
// touch to the page's end: Chromium slows a page down by keeping its processor busy, which
// would otherwise burn minutes of CPU on the way to each deed.
const sessions = new WeakMap();
async function atSpeed(page, rate) {
  if (!sessions.has(page)) sessions.set(page, await page.createCDPSession());
  await sessions.get(page).send("Emulation.setCPUThrottlingRate", { rate });
}

// A touch whose handler does the work, at a phone's speed, and nothing waited for after it: the
// page may end at once.
async function touchOnly(page, name) {
  const point = await touchPoint(page, rectOf(name));
  await atSpeed(page, phoneSlowdown);
  await page.touchscreen.tap(...point);
}

// The save the page's game plays on, as bytes (null: none yet), once the browser keeps it.
async function keptSave(page) {
  await saved(page);
  const bytes = await page.evaluate(() => {
    const b = window.juegoquiz.storage.read("datos.dat");
    return b ? [...b] : null;
  });
  return bytes && Buffer.from(bytes);
}

function decoded(bytes, label) {
  const file = join(scratch, `${label.replace(/\W+/g, "-")}.dat`);
  writeFileSync(file, bytes);
  return decodeSave(file);
}

// Chromium on a profile of the case's own, which outlives the browser: closed, it starts again
// on the same storage, as a phone's browser does.
async function launchOn(profile) {
  const { default: puppeteer } = await import("puppeteer-core");
  const runtime = join(profile, "runtime");
  mkdirSync(runtime, { recursive: true, mode: 0o700 });
  return puppeteer.launch({
    executablePath: findChromium(),
    headless: true,
    args: chromiumFlags(profile),
    userDataDir: profile,
    env: { ...process.env, HOME: profile, XDG_CONFIG_HOME: join(profile, "config"),
           XDG_CACHE_HOME: join(profile, "cache"), XDG_RUNTIME_DIR: runtime },
    defaultViewport: desktopSize,
    protocolTimeout: 60_000,
  });
}

// How a phone ends the page; each gives the page the game opens in next.
const endings = {
  async reload(run) {
    await run.page.reload();
    await waitStarted(run.page);
  },
  async closed_tab(run) {
    await run.page.close();
    run.page = await open(run.browser, run.url);
  },
  // The renderer killed, as a phone kills a page's process under it.
  async crash(run) {
    const crashed = new Promise((resolve) => run.page.once("error", resolve));
    const session = await run.page.createCDPSession();
    session.send("Page.crash").catch(() => {});
    await Promise.race([crashed, sleep(5000)]);
    await run.page.close().catch(() => {});
    run.page = await open(run.browser, run.url);
  },
  async browser_closed(run) {
    await run.browser.close();
    run.browser = await launchOn(run.profile);
    run.page = await open(run.browser, run.url);
  },
};

// What the player does just before the page ends: it returns what the next start must find.
const deeds = {
  // Question n answered right by touch, from the menu.
  async answer(run, n, whenEnded) {
    const before = await keptSave(run.page);
    const stars = before ? decoded(before, `before-${n}`).EstrellasGanadas : 0;
    await tapAll(run.page, [...toBoard, `Pregunta${n}`]);
    await touchOnly(run.page, answerButton(n));
    await whenEnded();
    return (bytes) => {
      const record = decoded(bytes, `after-${n}`);
      const code = record[`Pregunta${n}CorrectaIncorrecta`];
      if (code !== "co" || record.EstrellasGanadas !== stars + 1) {
        return `question ${n} is "${code}", ${record.EstrellasGanadas} ★ where ${stars + 1} were due`;
      }
      return null;
    };
  },
  // A file chosen on the save screen, and the yes to the game's question.
  async import(run, n, whenEnded) {
    const chosen = saveAfter(answers(1, 10 + n), scratch);
    const path = join(scratch, `chosen-${n}.dat`);
    writeFileSync(path, chosen);
    await tapAll(run.page, ["BotonTuPartida"]);
    const [chooser] = await Promise.all([run.page.waitForFileChooser(), tapAll(run.page, ["BotonImportarPartida"])]);
    await chooser.accept([path]);
    await run.page.waitForFunction(() => window.juegoquiz.drawn().includes("PanelConfirmarImportar"), { timeout: 20_000 });
    await settled(run.page, 120);
    await touchOnly(run.page, "PanelConfirmarImportarAceptar");
    await whenEnded();
    return (bytes) => (chosen.equals(bytes) ? null : `the save is not the chosen file (${bytes.length} bytes)`);
  },
};

// The table: each deed, then the page ended that many milliseconds after its touch; the next
// start must find it, in the save's bytes and on the screen, as the desktop draws that save.
const delaysMs = [0, 5, 20, 50];

async function outlives(ending, { server, browser }) {
  const run = { url: server.url, browser, profile: join(scratch, "profile") };
  if (ending === "browser_closed") run.browser = await launchOn(run.profile);
  run.page = await open(run.browser, run.url);
  const lost = [];
  try {
    for (const [deed, doIt] of Object.entries(deeds)) {
      for (const [k, delay] of delaysMs.entries()) {
        const label = `${deed}, ${ending} ${delay} ms after`;
        const started = Date.now();
        const check = await doIt(run, k + 1, async () => {
          if (delay > 0) await sleep(delay);
          await endings[ending](run);
          await atSpeed(run.page, 1);
        });
        const bytes = await keptSave(run.page);
        let why = bytes ? check(bytes) : "no save at all";
        if (!why) {
          try {
            const desktop = desktopScreenshot(["frames 2"], { scratch, save: bytes });
            const shown = await screenshot(run.page);
            for (const rect of header()) assertLooksLike(shown, desktop, rect, `${label}: the star counts`);
          } catch (e) {
            why = e.message;
          }
        }
        console.log(`  ${label}: ${why ? `LOST: ${why}` : "kept"} (${Date.now() - started} ms)`);
        if (why) lost.push(`${label}: ${why}`);
      }
    }
  } finally {
    if (run.browser !== browser) {
      await run.browser.close().catch(() => {});
      rmSync(run.profile, { recursive: true, force: true });
    }
  }
  assert.deepEqual(lost, [], "every answer and import outlives the page");
}

// What keeps the saves from being kept: the player is told by the tap that did not save (or,
// where that may be a passing fault, by its retries), and the game plays on.
const unkept = {
  // A folder named datos.dat where the save goes: the game cannot replace it, so each save is
  // refused. Made in memory only, so a reload finds the save from before it.
  folder_while_playing: {
    async block(page) {
      await page.evaluate(() => {
        const { fs } = window.juegoquiz.storage;
        fs.unlink("/data/datos.dat");
        fs.mkdir("/data/datos.dat");
      });
    },
    async afterwards(page, { before }) {
      await page.reload();
      await waitStarted(page);
      assert.equal(await value(page, "storageProblem"), "", "after a reload, nothing to tell");
      assert.ok((await keptSave(page)).equals(before), "the save from before the folder");
    },
  },
  // The folder held by the browser's storage (IndexedDB) as the game opens: the game cannot read
  // its save, so it holds back every save.
  folder_kept_by_the_browser: {
    async block(page) {
      await page.evaluate(() => new Promise((resolve, reject) => {
        const request = indexedDB.open("/data");
        request.onerror = () => reject(request.error);
        request.onsuccess = () => {
          const db = request.result;
          const transaction = db.transaction(["FILE_DATA"], "readwrite");
          transaction.objectStore("FILE_DATA").put({ timestamp: new Date(), mode: 0o40777 }, "/data/datos.dat");
          transaction.oncomplete = () => {
            db.close();
            resolve();
          };
          transaction.onerror = () => reject(transaction.error);
        };
      }));
      await page.reload();
      await waitStarted(page);
      assert.match(await value(page, "storageProblem"), /^No se está guardando la partida: /, "told as the game opens");
    },
    async afterwards(page) {
      assert.equal(await page.evaluate(() => window.juegoquiz.storage.read("datos.dat")), null, "nothing saved");
    },
  },
  // localStorage full, which alone is no news (IndexedDB keeps the saves), then IndexedDB
  // refusing every write too; once it takes them again the save goes through and the
  // notice goes.
  nothing_keeps_it: {
    async setUp(page) {
      await page.evaluateOnNewDocument(() => {
        Storage.prototype.setItem = () => {
          throw new DOMException("the quota is used up", "QuotaExceededError");
        };
        window.refuse = false;
        const put = IDBObjectStore.prototype.put;
        IDBObjectStore.prototype.put = function (...args) {
          if (window.refuse) throw new DOMException("the disk is full", "QuotaExceededError");
          return put.apply(this, args);
        };
      });
    },
    async block(page) {
      assert.equal(await value(page, "storageProblem"), "", "localStorage alone is no news");
      await page.evaluate(() => {
        window.refuse = true;
      });
    },
    async afterwards(page) {
      await page.evaluate(() => {
        window.refuse = false;
      });
      const bytes = await keptSave(page);
      assert.equal(await value(page, "storageProblem"), "", "kept: nothing more to tell");
      assert.equal(decoded(bytes, "nothing-keeps-it").Pregunta2CorrectaIncorrecta, "co", "the answer, kept at last");
    },
  },
};

export const durabilityCases = {
  outlives_reload: (context) => outlives("reload", context),
  outlives_tab: (context) => outlives("closed_tab", context),
  outlives_crash: (context) => outlives("crash", context),
  outlives_browser: (context) => outlives("browser_closed", context),

  async unsaved_told({ server, browser }) {
    for (const [how, { setUp, block, afterwards }] of Object.entries(unkept)) {
      // Each in storage of its own, as another profile would be.
      const context = await browser.createBrowserContext();
      const page = await open(context, server.url, setUp);
      const toMenu = ["DificultadPrincipianteVolver", "SelectorVolver"];
      await tapAll(page, [...toBoard, "Pregunta1", answerButton(1), "Pregunta1Volver", ...toMenu]);
      const before = await keptSave(page);
      await block(page);
      await tapAll(page, [...toBoard, "Pregunta2", answerButton(2), "Pregunta2Volver", ...toMenu]);
      await page.waitForFunction(() => /^No se está guardando la partida: /.test(window.juegoquiz.value("storageProblem")),
                                 { timeout: 10_000 }).catch(() => {});
      assert.match(await value(page, "storageProblem"), /^No se está guardando la partida: /, `${how}: the player is told`);
      assert.ok((await drawn(page)).includes("SinGuardar"), `${how}: "Sin guardar" in the header`);
      await tapAll(page, ["BotonTuPartida"]);
      assert.ok((await drawn(page)).includes("PanelTuPartidaSinGuardar"), `${how}: the reason on the save screen`);
      await tapAll(page, ["BotonExportarPartida", "PanelTuPartidaCerrar"]);
      assert.equal(await page.evaluate(() => window.juegoquiz.stopped), false, `${how}: the game plays on`);
      const log = await page.evaluate(() => window.juegoquiz.log);
      console.log(`  ${how}: told "${await value(page, "storageProblem")}"; ${log.filter((l) => l.startsWith("storage:")).at(-1)}`);
      await afterwards(page, { before });
      await context.close();
    }
  },
};
