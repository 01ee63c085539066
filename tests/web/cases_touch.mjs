// The browser cases of touch: every control a player can reach on every screen, touched once as
// a player touches it, held against what the desktop's driver does for the same press; and a
// whole game played by touch, its save held byte for byte against the driver's after every
// answer (run by browser_test.mjs).
import assert from "node:assert/strict";
import { mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import {
  Driver, answers, decodeSave, drawnFrom, isUnder, layoutOf, saveAfter, sceneFile, sceneWithValues,
} from "./game.mjs";
import {
  canvasGeometry, differingPixels, drumCanvas, elementAt, lastLift, letterbox, noteLifts, openGame, paceFrames, region,
  screenshot, still, touchPoint,
} from "./harness.mjs";
import { scratch, toBoard } from "./browser_checks.mjs";

// The scene as the build generated it, which the page embeds: where its objects are and which
// answers are right, as a driver playing it says (set as a case starts).
let layout = null;
const rectOf = (name) => layout.rectOf(name);
const answerButton = (n, right) => layout.answerButton(n, right);
async function learnLayout() {
  layout ??= await layoutOf(sceneFile, scratch);
}

const phone = (width, height, deviceScaleFactor) => Object.freeze({ width, height, deviceScaleFactor, isMobile: true, hasTouch: true });
// The page's frames in these cases, at most (harness.mjs paceFrames says why).
const framesPerSecond = 12;

// ---- The table: every control of every screen ----

// What the page always gives the scene, and what it never does (the desktop's data folder):
// the driver plays the scene as the page would (sceneWithValues), and the page's drawing is
// judged with them.
const pageValues = Object.freeze({ saveTransfer: "1", saveFolder: "" });
// The values the page gives as it goes, read back from it for every look.
const changingValues = ["muted", "notice", "importOffer", "storageProblem", "updateReady"];

// The saves the screens start from: a game under way (questions 2 and 3 right, 4 wrong: two
// stars, one lost, question 1 still open), a new game, a finished one, and the file offered
// for import.
const saves = {
  underway: () => saveAfter([...answers(2, 3), ...answers(4, 4, false)], scratch),
  none: () => null,
  finished: () => saveAfter(answers(1, 125), scratch),
  offered: () => saveAfter([...answers(1, 7), ...answers(8, 9, false)], scratch),
};

// The screens, each reached from its save by steps (and then showing the object `shows`, as the
// driver says): an object's name is a touch at its centre
// (the driver presses it); { drum, times } taps in a quick run; { until, wait } waits for an
// object to be drawn (the driver waits `wait` seconds of game time); { choose } offers a save
// file through the page's file picker, which the driver knows nothing of. `moving`: the screen
// moves by itself until its timed work is done (the hint's wait), so its controls are touched
// at once. `values`: what the page shows there that the driver must also take as given. (A
// function: the answer buttons are the scene's, asked of the driver when a case runs.)
const screensToTouch = () => [
  { name: "menu", shows: "MenuPrincipal", steps: [] },
  { name: "level selector", shows: "SelectorDeDificultad", steps: ["BotonJugar"] },
  { name: "board", shows: "DificultadPrincipiante", steps: toBoard },
  { name: "question", shows: "Pregunta1Detallada", steps: [...toBoard, "Pregunta1"] },
  { name: "hint waiting", shows: "LoadingCircle1", steps: [...toBoard, "Pregunta1", "Pregunta1Pista"], moving: true },
  { name: "hint revealed", shows: "BotonVolver1",
    steps: [...toBoard, "Pregunta1", "Pregunta1Pista", { until: "BotonVolver1", wait: 1.2 }] },
  { name: "answered right", shows: "Pantalla1BloqueadaCorrecto", steps: [...toBoard, "Pregunta1", answerButton(1, true)] },
  { name: "answered wrong", shows: "Pantalla1BloqueadaIncorrecto", steps: [...toBoard, "Pregunta1", answerButton(1, false)] },
  { name: "minigame counting", shows: "CanvasMiniJuego", steps: ["BotonRecuperarEstrellas", { drum: "CriaturaFiguras", times: 10 }] },
  { name: "minigame burst", shows: "BotonCerrarMiniJuego",
    steps: ["BotonRecuperarEstrellas", { drum: "CriaturaFiguras", times: 50 }, { until: "BotonCerrarMiniJuego", wait: 0 }] },
  { name: "achievements", shows: "ListaLogros", steps: ["BotonLogros"] },
  { name: "more games", shows: "PanelMasJuegos", steps: ["BotonMasJuegos"] },
  { name: "tu partida", shows: "PanelTuPartida", steps: ["BotonTuPartida"] },
  { name: "erase confirmation", shows: "PanelConfirmarBorrar", steps: ["BotonTuPartida", "BotonBorrarPartida"] },
  { name: "not enough stars", shows: "PanelFaltanEstrellas", steps: ["BotonJugar", "BotonDificultadNormal"] },
  { name: "nothing to recover", shows: "PanelNoHayEstrellasParaRecuperar", save: "none", steps: ["BotonRecuperarEstrellas"] },
  { name: "completed game", shows: "PanelJuegoCompletado", save: "finished",
    steps: [{ until: "PanelJuegoCompletadoAceptar", wait: 0 }] },
  { name: "import question", shows: "PanelConfirmarImportar", steps: ["BotonTuPartida", { choose: "offered" }],
    values: { importOffer: "1" } },
];

// A control that answers only a run of touches (the title's hidden full unlock) is touched as
// many times as the driver needs before anything changes; every other one, once.
const runs = new Set(["MenuTituloSecreto"]);

const dumpKeys = "dump shown active labels record requests urls values saves";

// The driver's lines for a screen's steps, after the first frame's start-ups.
function driverLines(steps) {
  const lines = ["frames 1"];
  for (const s of steps) {
    if (typeof s === "string") lines.push(`press ${s}`);
    else if (s.drum) for (let k = 0; k < s.times; ++k) lines.push(`press ${s.drum}`);
    else if (s.until && s.wait > 0) lines.push(`wait ${s.wait}`);
  }
  return lines;
}

// Where the centre of `name` is for a finger, in CSS pixels, on a page of canvasGeometry's
// `geometry`.
function centreOf(name, { width, height, ratio, insets }) {
  const [x, y, w, h] = rectOf(name);
  return letterbox(width, height, undefined, insets).toPixels(x + w / 2, y + h / 2).map((v) => v / ratio);
}

// The page's touch at the centre of a canvas rectangle, and nothing waited for.
async function touch(page, name, geometry = null) {
  await page.touchscreen.tap(...(geometry ? centreOf(name, geometry) : await touchPoint(page, rectOf(name))));
}

async function offerFile(page, file) {
  const [chooser] = await Promise.all([page.waitForFileChooser({ timeout: 10_000 }), touch(page, "BotonImportarPartida")]);
  await chooser.accept([file]);
  await page.waitForFunction(() => window.juegoquiz.value("importOffer") !== "", { timeout: 10_000 });
}

// What a player sees or keeps in the page now: the objects drawn, the save, the values shown.
async function look(page) {
  return page.evaluate((names) => {
    const jq = window.juegoquiz;
    const save = jq.storage.read("datos.dat");
    return {
      drawn: jq.drawn(),
      save: save ? [...save] : null,
      values: Object.fromEntries(names.map((n) => [n, jq.value(n)])),
      opened: (window.opened ?? []).map((args) => args[0]),
    };
  }, changingValues);
}

// Whether a canvas rectangle of a screenshot shows one colour only: no picture, no text.
function plain(image, rect, insets) {
  const r = region(image, rect, insets);
  const first = image.at(r.x0, r.y0);
  for (let py = r.y0; py < r.y1; ++py) {
    for (let px = r.x0; px < r.x1; ++px) {
      const p = image.at(px, py);
      if (p.some((c, k) => k < 3 && Math.abs(c - first[k]) > 8)) return false;
    }
  }
  return true;
}

const sameBytes = (a, b) => (a === null || b === null ? a === b : Buffer.compare(Buffer.from(a), Buffer.from(b)) === 0);
const setOf = (list) => [...new Set(list)].sort();
const minus = (a, b) => a.filter((x) => !b.includes(x));
const newSince = (after, before) => after.slice(before.length);

// The page's game afresh on `bytes`, the sound on, nothing noticed, nothing opened; the page's
// time of the restart's first frame.
async function beginAgain(page, bytes) {
  if (await page.evaluate(() => window.juegoquiz.value("muted") === "1")) await page.keyboard.press("m");
  return page.evaluate((b) => {
    const jq = window.juegoquiz;
    jq.setValue("notice", "");
    jq.setValue("importOffer", "");
    window.opened = [];
    jq.restart(b ? new Uint8Array(b) : null);
    return performance.now();
  }, bytes ? [...bytes] : null);
}

// The driver's lines for what the page did at its own times: each entry's lines (one frame a
// line) after a wait for as long as the page took since the restart's first frame, so that
// timed work (the hint's wait, a notice's stay) stands where it stood in the page.
class Timeline {
  constructor(start) {
    this.start = start;
    this.clock = 1 / 60;  // the first frame, which a restart runs at once
    this.lines = ["frames 1"];
  }

  at(time, lines) {
    const gap = (time - this.start) / 1000 - this.clock;
    if (gap > 1 / 60) {
      this.lines.push(`wait ${gap.toFixed(4)}`);
      this.clock += Math.ceil(gap * 60 - 1e-9) / 60;
    }
    this.lines.push(...lines);
    this.clock += lines.filter((l) => !l.startsWith("dump")).length / 60;
    return this;
  }
}

const pageTime = (page) => page.evaluate(() => performance.now());

// Until the objects drawn have stayed the same for longer than a transition lasts, on a screen
// that moves by itself (the hint's spinner turns, but what comes in or goes out has done so).
async function namesStill(page) {
  let last = null;
  for (let tries = 0, same = 0; tries < 30 && same < 4; ++tries) {
    const now = (await page.evaluate(() => window.juegoquiz.drawn())).join();
    same = now === last ? same + 1 : 0;
    last = now;
    await new Promise((r) => setTimeout(r, 80));
  }
}

// The page goes through a screen's steps; the driver's timeline of the same.
async function reach(page, screen, files, start) {
  const timeline = new Timeline(start);
  for (const s of screen.steps) {
    if (typeof s === "string") {
      await touch(page, s);
      timeline.at((await lastLift(page)).at, [`press ${s}`]);
    } else if (s.drum) {
      await drumCanvas(page, rectOf(s.drum), s.times);
      await still(page, 30);
      timeline.at((await lastLift(page)).at, Array(s.times).fill(`press ${s.drum}`));
    } else if (s.until) {
      await page.waitForFunction((n) => window.juegoquiz.drawn().includes(n), { polling: 20, timeout: 5000 }, s.until);
      timeline.at(await pageTime(page), []);
    } else if (s.choose) {
      await offerFile(page, files[s.choose]);
    }
  }
  return timeline;
}

// The downloads the browser starts from now on, each with its file once it is complete.
async function watchDownloads(browser, folder) {
  mkdirSync(folder, { recursive: true });
  const session = await browser.target().createCDPSession();
  await session.send("Browser.setDownloadBehavior", { behavior: "allowAndName", downloadPath: folder, eventsEnabled: true });
  const downloads = [];
  session.on("Browser.downloadWillBegin", (e) => downloads.push({ name: e.suggestedFilename, guid: e.guid, done: false }));
  session.on("Browser.downloadProgress", (e) => {
    const d = downloads.find((x) => x.guid === e.guid);
    if (d && e.state === "completed") d.done = true;
  });
  return { list: downloads, file: (d) => readFileSync(join(folder, d.guid)) };
}

async function eventually(test, ms = 5000) {
  for (const until = Date.now() + ms; Date.now() < until;) {
    if (test()) return true;
    await new Promise((r) => setTimeout(r, 50));
  }
  return test();
}

// (d) Nothing of the page lies over the control's centre: the centre, in CSS pixels.
async function uncovered(page, button, fail) {
  const [x, y] = await touchPoint(page, rectOf(button));
  const top = await elementAt(page, x, y);
  if (top !== "canvas") fail("d", `the ${top} lies over the control's centre (${x.toFixed(1)}, ${y.toFixed(1)})`);
  return [x, y];
}

// One row: the screen afresh, its control touched, and what the page then draws and keeps held
// against the driver's press from the same screen.
//
// The comparison. The driver has no drawing of its own, only the game's state: the objects
// shown (every ancestor's flag set), each one's own flag, the labels' texts, the record, the
// front end's values, the requests and addresses. What the page should draw follows from that
// state and the scene's own rules (drawnFrom): the shown objects that have something to draw
// and whose drawIf (and every ancestor's) holds, with the page's values. That set must be the
// very set the page's last frame drew, neither more nor less; the save must be the driver's,
// byte for byte; the sound switch and the addresses opened must be the driver's. What the page
// answers itself (a download, the file picker, an import's yes or no) the driver only records:
// there the page must have answered them itself, and an import's yes is held against the driver
// restarted on the chosen file, as the page restarts.
async function row(context, screen, button, calls) {
  const { page, drivers, start, files, downloads, problems, label, geometry } = context;
  const name = `${label} ${screen.name} · ${button}`;
  const fail = (check, what) => {
    problems.push(`${name}: (${check}) ${what}`);
    console.log(`  FAILED ${problems.at(-1)}`);
  };
  const driver = drivers.forScreen(screen);
  const times = runs.has(button) ? await context.runLength(screen, button) : 1;

  const t0 = await beginAgain(page, start);
  let timeline;
  try {
    timeline = await reach(page, screen, files, t0);
  } catch (e) {
    fail("a", `the screen is never reached: ${e.message.split("\n")[0]}`);
    await uncovered(page, button, fail);
    return;
  }
  if (screen.moving) await namesStill(page);
  else await still(page, 30);
  const before = await look(page);
  timeline.at(await pageTime(page), []);
  if (!before.drawn.includes(screen.shows)) {
    fail("a", `the screen is never reached: ${screen.shows} is not drawn`);
    await uncovered(page, button, fail);
    return;
  }
  // Pixels are looked at only where the objects drawn, the save and the values may all stay as
  // they were: where the driver's press changes no more than a label's text, or nothing.
  await driver.restart(start);
  const [guessBefore, guessAfter] = await driver.run([...timeline.lines, dumpKeys, ...Array(times).fill(`press ${button}`), "wait 0.5", dumpKeys]);
  const beyondLabels = (d) => JSON.stringify([drawnFrom(d, { ...pageValues, ...before.values }), d.record, d.values, d.urls, d.requests]);
  const shots = !screen.moving && beyondLabels(guessBefore) === beyondLabels(guessAfter);
  const beforeShot = shots ? await screenshot(page) : null;

  const [x, y] = await uncovered(page, button, fail);

  const picker = calls.includes("request(importSave)") ? page.waitForFileChooser({ timeout: 5000 }).catch(() => null) : null;
  const downloadsBefore = downloads.list.length;
  const liftBefore = await lastLift(page);
  for (let k = 0; k < times; ++k) await page.touchscreen.tap(x, y);
  const atTouch = await page.evaluate(() => window.juegoquiz.drawn());
  const chooser = picker ? await picker : null;
  if (chooser) await chooser.cancel();
  await still(page, 30);
  let lift = await lastLift(page);
  if (lift?.at === liftBefore?.at) lift = null;  // the canvas never saw this touch
  const touched = lift?.at ?? (await pageTime(page));
  const after = await look(page);
  const seen = await pageTime(page);
  const afterShot = shots ? await screenshot(page) : null;
  const started = downloads.list.slice(downloadsBefore);

  // The driver, from the same screen at the same times: the press, and a tap at the canvas point
  // the page's touch mapped to.
  const stay = `wait ${((seen - touched) / 1000).toFixed(4)}`;
  const lines = timeline.lines;
  const touchAt = (how) => Object.assign(new Timeline(t0), { clock: timeline.clock, lines: [] }).at(touched, Array(times).fill(how)).lines;
  await driver.restart(start);
  const [dBefore, dPressed, dAfter] = await driver.run([...lines, dumpKeys, ...touchAt(`press ${button}`), dumpKeys, stay, dumpKeys]);
  let expected = dAfter;
  let expectedSave = driver.save();
  let tapped = null;
  if (lift) {
    await driver.restart(start);
    [tapped] = await driver.run([...lines, ...touchAt(`tapxy ${lift.x} ${lift.y}`), stay, dumpKeys]);
  }

  const requests = newSince(dAfter.requests, dBefore.requests);
  // The page's own answers that change the game: an import's yes restarts it on the chosen file,
  // an import's no leaves it as it was before the question.
  if (requests.includes("confirmImport")) {
    await drivers.plain.restart(files.bytes.offered);
    [expected] = await drivers.plain.run(["frames 1", stay, dumpKeys]);
    expectedSave = files.bytes.offered;
  } else if (requests.includes("cancelImport")) {
    await drivers.plain.restart(start);
    [expected] = await drivers.plain.run([...lines, ...touchAt(`press ${button}`), stay, dumpKeys]);
    expectedSave = drivers.plain.save();
  }

  // (a) What the page draws, keeps and shows is the driver's: the screen, then what the touch
  // made of it.
  const shownBefore = setOf(drawnFrom(dBefore, { ...pageValues, ...before.values }));
  if (!screen.moving && shownBefore.join() !== setOf(before.drawn).join()) {
    fail("a", `before the touch the page does not draw the driver's screen: missing ${JSON.stringify(minus(shownBefore, before.drawn))}, more ${JSON.stringify(minus(setOf(before.drawn), shownBefore))}`);
  }
  const values = { ...pageValues, ...after.values };
  const reloaded = { by: calls.map((c) => /\/(\w+\.\w+)\(/.exec(c)?.[1]).filter(Boolean), ago: (seen - touched) / 1000 };
  const want = setOf(drawnFrom(expected, values, reloaded));
  const got = setOf(after.drawn);
  if (want.join() !== got.join()) {
    fail("a", `drawn differs from the driver's: missing ${JSON.stringify(minus(want, got))}, more ${JSON.stringify(minus(got, want))}`);
  }
  if (!sameBytes(after.save, expectedSave ? [...expectedSave] : null)) fail("a", "the save is not the driver's");
  if ((after.values.muted ?? "") !== (expected.values.muted ?? "")) fail("a", `the sound switch is ${after.values.muted || "on"}, the driver's ${expected.values.muted || "on"}`);
  const opened = newSince(after.opened, before.opened);
  const urls = newSince(expected.urls, requests.includes("confirmImport") ? [] : dBefore.urls);
  if (JSON.stringify(opened) !== JSON.stringify(urls)) fail("a", `opened ${JSON.stringify(opened)}, the driver ${JSON.stringify(urls)}`);
  const notice = requests.includes("exportSave") ? /^Partida exportada/ : requests.includes("confirmImport") ? /^Partida importada/ : /^$/;
  if (!notice.test(after.values.notice)) fail("a", `the page says ${JSON.stringify(after.values.notice)}`);

  // (b) The touch changed something a player sees or keeps.
  const changed = [];
  if (before.drawn.join() !== after.drawn.join()) changed.push("what is drawn");
  if (!sameBytes(before.save, after.save)) changed.push("the save");
  for (const v of changingValues) if (before.values[v] !== after.values[v]) changed.push(v);
  if (started.length) changed.push("a download");
  if (chooser) changed.push("the file picker");
  if (opened.length) changed.push("a new tab");
  if (!changed.length && beforeShot && afterShot) {
    const differ = differingPixels(beforeShot, afterShot, 8);
    if (differ > 50) changed.push(`${differ} pixels`);
  }
  // A tap area left where nothing shows (the creature's, once the burst has faded it out) is a
  // place, not a control a player sees: touching it may do nothing.
  if (!changed.length && beforeShot && plain(beforeShot, rectOf(button), geometry.insets)) changed.push("(its place shows nothing)");
  if (!changed.length) fail("b", "the touch changed nothing a player sees or keeps");

  // (c) What the control's bindings promise. A later call on the same object has the last word,
  // and a promise the game's own operations took back in the same frame (the driver's state
  // after the press says so) is not the page's to keep.
  const drawnAtPress = drawnFrom(dPressed, { ...pageValues, ...before.values });
  for (const [i, call] of calls.entries()) {
    const active = /^(.+)\/SetActive\((true|false)\)$/.exec(call);
    if (active) {
      const [, object, on] = active;
      if (calls.slice(i + 1).some((c) => c.startsWith(`${object}/SetActive(`))) continue;
      if (on === "true" && drawnAtPress.some((n) => isUnder(n, object)) && !atTouch.some((n) => isUnder(n, object))) {
        fail("c", `${call}: nothing of ${object} is drawn after the touch`);
      }
      if (on === "false" && !expected.shown.includes(object) && after.drawn.some((n) => isUnder(n, object))) {
        fail("c", `${call}: ${object} is still drawn`);
      }
      continue;
    }
    const request = /^request\((\w+)\)$/.exec(call)?.[1];
    if (request === "switchSound" && before.values.muted === after.values.muted) fail("c", `${call}: the sound did not switch`);
    if (request === "exportSave") {
      const d = started[0];
      if (!d || d.name !== "datos.dat") fail("c", `${call}: no download of datos.dat began`);
      else if (!(await eventually(() => d.done))) fail("c", `${call}: the download never completed`);
      else if (!sameBytes([...downloads.file(d)], after.save)) fail("c", `${call}: the file downloaded is not the save`);
    }
    if (request === "importSave" && !chooser) fail("c", `${call}: no file picker opened`);
    if (request === "confirmImport" && !sameBytes(after.save, [...files.bytes.offered])) fail("c", `${call}: the save is not the chosen file`);
    if ((request === "confirmImport" || request === "cancelImport") && (after.values.importOffer || after.drawn.includes("PanelConfirmarImportar"))) {
      fail("c", `${call}: the question is still there`);
    }
    if (request === "cancelImport" && !sameBytes(after.save, before.save)) fail("c", `${call}: the save changed`);
    if (request === "openSaveFolder" || request === "update") fail("c", `${call}: the page offers no such thing here`);
    const answer = /GameManager\.Respuesta\((\d+)(co|in)\)$/.exec(call);
    if (answer && expected.record[`Pregunta${answer[1]}CorrectaIncorrecta`] !== answer[2]) {
      fail("c", `${call}: question ${answer[1]} is not recorded as ${answer[2]}`);
    }
  }

  // (d) The canvas point the touch mapped to reaches the control: the driver's tap there does
  // what its press does.
  const same = (d) => JSON.stringify(["shown", "active", "labels", "record", "requests", "urls", "values", "saves"].map((k) => d[k]));
  if (!tapped) fail("d", "the canvas never saw the finger lift");
  else if (same(tapped) !== same(dAfter)) fail("d", `a tap at (${lift.x.toFixed(1)}, ${lift.y.toFixed(1)}) does not do what the press does`);

  console.log(`  ${name}: ${times > 1 ? `${times} touches, ` : ""}${changed.join(", ") || "nothing"}`);
}

// Every control the driver's tap reaches on each screen (its centre's hit is the control itself,
// as the page shows the screen), each touched from that screen afresh.
async function touchEveryControl({ server, browser }, viewport, label) {
  await learnLayout();
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(() => {
    // Addresses the game opens are noted, not loaded: the tests reach no other host.
    window.opened = [];
    window.open = (...args) => {
      window.opened.push(args);
      return null;
    };
  });
  await paceFrames(page, framesPerSecond);
  await openGame(browser, server.url, page, viewport);
  await noteLifts(page);
  const downloads = await watchDownloads(browser, join(scratch, "downloads"));

  const bytes = Object.fromEntries(Object.entries(saves).map(([k, make]) => [k, make()]));
  const files = { bytes };
  for (const [k, b] of Object.entries(bytes)) {
    if (!b) continue;
    files[k] = join(scratch, `${k}.dat`);
    writeFileSync(files[k], b);
  }
  const variants = new Map();
  const forValues = (values = {}) => {
    const key = JSON.stringify(values);
    if (!variants.has(key)) variants.set(key, new Driver({ scratch, scene: sceneWithValues({ ...pageValues, ...values }, scratch) }));
    return variants.get(key);
  };
  const drivers = { plain: forValues(), forScreen: (s) => forValues(s.values) };
  const problems = [];
  const runLength = async (screen, button) => {
    const d = drivers.forScreen(screen);
    await d.restart(bytes[screen.save ?? "underway"]);
    const state = (d) => JSON.stringify([d.record, d.shown]);
    const [first] = await d.run([...driverLines(screen.steps), "dump record shown"]);
    for (let n = 1; n <= 20; ++n) {
      const [now] = await d.run([`press ${button}`, "dump record shown"]);
      if (state(now) !== state(first)) return n;
    }
    return 1;
  };
  const geometry = await canvasGeometry(page);
  const context = { page, drivers, files, downloads, problems, label, runLength, geometry };
  const screens = screensToTouch();
  let rows = 0;
  try {
    for (const screen of screens) {
      const start = bytes[screen.save ?? "underway"];
      const driver = drivers.forScreen(screen);
      await driver.restart(start);
      const [there, buttons] = await driver.run([...driverLines(screen.steps), "dump shown", "buttons"]);
      if (!there.shown.includes(screen.shows)) {
        problems.push(`${label} ${screen.name}: (a) the driver's steps do not reach it: ${screen.shows} is not shown`);
        console.log(`  FAILED ${problems.at(-1)}`);
        continue;
      }
      const shown = buttons.filter((b) => b.shown);
      const hits = await driver.run(shown.map((b) => `hit ${b.name}`));
      const reachable = shown.filter((b, k) => hits[k].receiver === b.name);
      assert.ok(reachable.length > 0, `${screen.name}: the driver reaches no control`);
      for (const b of reachable) {
        await row({ ...context, start }, screen, b.name, b.calls);
        rows += 1;
      }
    }
  } finally {
    for (const d of variants.values()) await d.close();
  }
  console.log(`  ${label}: ${rows} controls on ${screens.length} screens, ${problems.length} failed`);
  assert.deepEqual(problems, [], `controls that fail:\n  ${problems.join("\n  ")}`);
}

// ---- A whole game by touch ----

// The five levels: the selector's button, the level's screen, its first question.
const levels = [
  ["BotonDificultadPrincipiante", "DificultadPrincipiante", 1],
  ["BotonDificultadNormal", "DificultadNormal", 26],
  ["BotonDificultadDificil", "DificultadDificil", 51],
  ["BotonDificultadMuyDificil", "DificultadMuyDificil", 76],
  ["BotonDificultadFanatico", "DificultadFanatico", 101],
];
// Answered wrong at first, one in each of the first four levels (four stars lost, so 96 after
// them, short of the last level's 100), forgiven by the minigame and answered again right.
const firstWrong = [5, 30, 55, 80];
// Where the hint is asked for, waited for and put away before the answer.
const hinted = 3;
// The nine achievements, as the save names their flags, and the notices that say each.
const achievements = [
  ["ModoFacilCompleto", "LogroCompletoModoFacil"], ["ModoNormalCompleto", "LogroCompletoModoNormal"],
  ["ModoDificilCompleto", "LogroCompletoModoDificil"], ["ModoMuyDificilCompleto", "LogroCompletoModoMuyDificil"],
  ["ModoFanaticoCompleto", "LogroCompletoModoFanatico"], ["DificultadNormalDesbloqueada", "LogroDesbloqueoDificultadNormal"],
  ["DificultadDificilDesbloqueada", "LogroDesbloqueoDificultadDificil"],
  ["DificultadMuyDificilDesbloqueada", "LogroDesbloqueoDificultadMuyDificil"],
  ["DificultadFanaticoDesbloqueada", "LogroDesbloqueoDificultadFanatico"],
];

// The page played by touch, and the desktop's driver fed the very same taps: each touch's
// canvas point (where the page's letterbox put the finger) as a `tapxy`, at the same time
// since the game started as in the page.
class TouchPlay {
  constructor(page, driver, start, label, geometry) {
    Object.assign(this, { page, driver, label, geometry, timeline: new Timeline(start), sent: 0, answers: 0, notices: new Set() });
  }

  // A touch at the centre of `name`, as soon as the last one has been taken (a quick player does
  // not wait for a screen to finish coming in): `expect` must then be drawn (what the touch
  // brings), and every notice of an achievement drawn is noted.
  async tap(name, expect) {
    const liftBefore = (await lastLift(this.page, this.geometry))?.at;
    await touch(this.page, name, this.geometry);
    const lift = await lastLift(this.page, this.geometry);
    assert.ok(lift && lift.at !== liftBefore, `${this.label}: the canvas never saw the touch on ${name}`);
    this.timeline.at(lift.at, [`tapxy ${lift.x} ${lift.y}`]);
    const drawn = await this.page.evaluate(() => window.juegoquiz.drawn());
    for (const [, notice] of achievements) if (drawn.includes(notice)) this.notices.add(notice);
    if (expect) assert.ok(drawn.includes(expect), `${this.label}: a touch on ${name} did not bring ${expect}; drawn: ${drawn.join(" ")}`);
  }

  async waitFor(name) {
    await this.page.waitForFunction((n) => window.juegoquiz.drawn().includes(n), { polling: 20, timeout: 10_000 }, name);
  }

  // `bytes` (the page's save) against the driver's after the same taps at the same times (the
  // driver's last save complete: `dump saves` comes after it).
  async compare(bytes, what) {
    const lines = this.timeline.lines.slice(this.sent);
    this.sent = this.timeline.lines.length;
    const [{ saves }] = await this.driver.run([...lines, "dump saves"]);
    assert.ok(saves > 0, `${this.label}: ${what}: the driver has saved nothing`);
    const theirs = this.driver.save();
    assert.ok(bytes && theirs && Buffer.compare(bytes, theirs) === 0,
              `${this.label}: ${what}: the page's save (${bytes?.length} bytes) is not the driver's (${theirs?.length} bytes)`);
    return bytes;
  }

  // The answer's touch, and the save as the answer's own frame left it: the page's input runs
  // the frame inside the touch's handler, and the save is read just after it (saveAtLift).
  async answer(n, right) {
    await this.tap(answerButton(n, right), `Pantalla${n}Bloqueada${right ? "Correcto" : "Incorrecto"}`);
    this.answers += 1;
    const bytes = await this.page.evaluate(() => window.saveAtLift && [...window.saveAtLift]);
    return this.compare(bytes && Buffer.from(bytes), `question ${n} answered ${right ? "right" : "wrong"}`);
  }

  // Once the page is still (what later frames do, such as an achievement's save, done too).
  async settledSave(what) {
    await still(this.page, 30);
    const bytes = await this.page.evaluate(() => [...(window.juegoquiz.storage.read("datos.dat") ?? [])]);
    this.timeline.at(await pageTime(this.page), []);
    return this.compare(Buffer.from(bytes), what);
  }
}

// The save as each touch's handler left it: read after the page's own handler of the lift (a
// listener of the window's, which hears the lift after the canvas).
async function noteSaveAtLifts(page) {
  await page.evaluate(() => {
    window.addEventListener("pointerup", () => {
      window.saveAtLift = window.juegoquiz.storage.read("datos.dat");
    });
  });
}

// Every level by touch, as a player plays it: questions one after the other with "Siguiente ›",
// some wrong, the hint, the minigame that forgives the wrong ones (50 taps on the creature, then
// "¡Recuperar estrellas!"), those answered again right, and the last level once 100 stars open
// it. After every answer the save is the driver's, byte for byte; at the end both hold 125 stars
// and the nine achievements, each of whose notices the page showed.
async function playByTouch({ server, browser }, viewport, label) {
  await learnLayout();
  const page = await browser.newPage();
  await paceFrames(page, framesPerSecond);
  await openGame(browser, server.url, page, viewport);
  await noteLifts(page);
  await noteSaveAtLifts(page);
  const driver = new Driver({ scratch, scene: sceneFile });
  const play = new TouchPlay(page, driver, await page.evaluate(() => window.juegoquiz.stats.firstFrameMs), label,
                             await canvasGeometry(page));
  let last = null;
  try {
    await play.tap("BotonJugar", "SelectorDeDificultad");
    for (const [button, screen, first] of levels) {
      if (first === 101) {
        // The wrong ones, forgiven by the minigame and answered again right, before the last level.
        await play.tap("SelectorVolver", "MenuPrincipal");
        await play.tap("BotonRecuperarEstrellas", "CanvasMiniJuego");
        for (let k = 0; k < 50; ++k) await play.tap("CriaturaFiguras");
        await play.waitFor("BotonCerrarMiniJuego");
        await play.tap("BotonCerrarMiniJuego", "MenuPrincipal");
        await play.settledSave("the stars recovered");
        await play.tap("BotonJugar", "SelectorDeDificultad");
        for (const n of firstWrong) {
          const [againButton, againScreen] = levels[Math.floor((n - 1) / 25)];
          await play.tap(againButton, againScreen);
          await play.tap(`Pregunta${n}`, `Pregunta${n}Detallada`);
          await play.answer(n, true);
          await play.tap(`Pregunta${n}Volver`);
          await play.tap(`${againScreen}Volver`, "SelectorDeDificultad");
        }
      }
      await play.tap(button, screen);
      await play.tap(`Pregunta${first}`, `Pregunta${first}Detallada`);
      for (let n = first; n < first + 25; ++n) {
        if (n === hinted) {
          await play.tap(`Pregunta${n}Pista`, `PanelPistaSolucion${n}`);
          await play.waitFor(`BotonVolver${n}`);
          await play.tap(`BotonVolver${n}`);
        }
        const right = first === 101 || !firstWrong.includes(n);
        last = await play.answer(n, right);
        if (n < first + 24) await play.tap(`Pantalla${n}Bloqueada${right ? "Correcto" : "Incorrecto"}Siguiente`, `Pregunta${n + 1}Detallada`);
      }
      await play.tap(`Pregunta${first + 24}Volver`, screen);
      if (first !== 101) await play.tap(`${screen}Volver`, "SelectorDeDificultad");
    }
    last = await play.settledSave("the game played through");
  } finally {
    await driver.close();
  }
  const file = join(scratch, "datos.dat");
  writeFileSync(file, last);
  const record = decodeSave(file);
  const draws = await page.evaluate(() => window.juegoquiz.stats.draws);
  console.log(`  ${label}: ${play.answers} answers by touch, each save the driver's; ${record.EstrellasGanadas} stars; ${draws} frames drawn`);
  assert.equal(record.EstrellasGanadas, 125);
  assert.equal(record.EstrellasPerdidas, 0);
  for (const [flag] of achievements) assert.equal(record[flag], true, `${label}: ${flag}`);
  assert.deepEqual([...play.notices].sort(), achievements.map(([, n]) => n).sort(), `${label}: the notices the page showed`);
}

export const touchCases = {
  // Every control of every screen on a small phone, 320 x 568 (where a control of the page's own
  // once lay over "Pista"), and at 360 x 640 at ratio 2. The cases of every run are at ratio 1:
  // this machine's software GPU spends its time on pixels (ratio 2 doubles a case's CPU), and
  // where a touch lands is a matter of CSS pixels; the long cases and `ratios` cover ratios 2
  // and 3.
  async touch_every_control({ server, browser }) {
    await touchEveryControl({ server, browser }, phone(320, 568, 1), "320x568");
  },
  async touch_every_control_360({ server, browser }) {
    await touchEveryControl({ server, browser }, phone(360, 640, 2), "360x640");
  },

  // The whole game by touch on the small phone (320 x 568, ratio 1 as above) and on a tall one
  // (390 x 844 at ratio 3).
  async play_by_touch({ server, browser }) {
    await playByTouch({ server, browser }, phone(320, 568, 1), "320x568");
  },
  async play_by_touch_390({ server, browser }) {
    await playByTouch({ server, browser }, phone(390, 844, 3), "390x844");
  },
};

// The cases that run only with JUEGOQUIZ_LONG_TESTS=1: each draws a frame for every touch and
// screen change at a larger size, and Chromium's software GPU spends tens to hundreds of
// milliseconds of CPU on each (tests/web/tests.cmake gives the measures).
export const longTouchCases = new Set(["touch_every_control_360", "play_by_touch_390"]);
