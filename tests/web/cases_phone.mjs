// The browser cases of a phone's own ways: its back (the gesture or the button), pictures that
// move by themselves in a page that draws only what changes, and a screen whose notch and home
// bar take part of the page (run by browser_test.mjs).
import assert from "node:assert/strict";
import { countFrameRequests, phone } from "./browser.mjs";
import { answerButton, answers, imageColour, rectOf, saveAfter } from "./game.mjs";
import {
  canvasGeometry, differingPixels, drumCanvas, letterbox, openGame, pixelsOfColour, saved, screenshot, sleep, still,
  touchPoint,
} from "./harness.mjs";
import { decodePng } from "./png.mjs";
import { scratch } from "./browser_checks.mjs";

// A tap on the named object, then what it starts has come in (its timed work need not be done).
async function touch(page, name) {
  await page.touchscreen.tap(...(await touchPoint(page, rectOf(name))));
  await still(page);
}

const drawn = (page) => page.evaluate(() => window.juegoquiz.drawn());

// From the first level's board to the minigame, the shortest way a player has: the first
// question answered wrong (a star lost), its hint, and the hint's offer to win the star back
// once its wait is over.
async function toMinigame(page) {
  for (const name of ["Pregunta1", "Pregunta1Respuesta1", "Pregunta1Pista"]) await touch(page, name);
  await page.waitForFunction(() => window.juegoquiz.drawn().includes("BotonRecuperarMonedas1"), { polling: 20 });
  await still(page);
  await touch(page, "BotonRecuperarMonedas1");
}

// The screens a back walks through, bottom to top: which of them are drawn says where the game is.
const screens = ["MenuPrincipal", "SelectorDeDificultad", "DificultadPrincipiante", "Pregunta1Detallada",
                 "PanelPistaSolucion1", "PanelMasJuegos", "PanelTuPartida"];
const screensDrawn = async (page) => (await drawn(page)).filter((n) => screens.includes(n));

// ---- Pictures that move by themselves ----

// A phone's page at one device pixel per CSS pixel: there SwiftShader (a CPU rasteriser) draws
// the whole-screen pictures at the display's rate, where at a ratio of 3 it manages about half of
// it and every tap waits for a frame, which would measure this machine, not the page.
const flat = Object.freeze({ ...phone, deviceScaleFactor: 1 });

// The page's time at which `name` is first seen drawn, polled from outside the page's own frames
// (a poll of animation frames would be counted as the page's).
async function appearance(page, name) {
  const seen = await page.waitForFunction(
    (n) => window.juegoquiz?.started && window.juegoquiz.drawn().includes(n) && performance.now(),
    { polling: 5, timeout: 20_000 }, name);
  return seen.jsonValue();
}

// Where canvas rectangle `rect` is on the page, in CSS pixels: a screenshot's clip.
async function clipOf(page, rect) {
  const { width, height, ratio, insets } = await canvasGeometry(page);
  const box = letterbox(width, height, undefined, insets);
  const [x0, y0] = box.toPixels(rect[0], rect[1]);
  const [x1, y1] = box.toPixels(rect[0] + rect[2], rect[1] + rect[3]);
  return { x: x0 / ratio, y: y0 / ratio, width: (x1 - x0) / ratio, height: (y1 - y0) / ratio };
}

// What the player sees through `clip` once `ms` have passed since page time `since`; when it
// was taken, and the frames drawn by then.
async function shotAt(page, since, ms, clip) {
  const [at, draws] = await (await page.waitForFunction(
    (t, s) => performance.now() >= t && [performance.now() - s, window.juegoquiz.stats.draws],
    { polling: 5 }, since + ms, since)).jsonValue();
  const image = decodePng(Buffer.from(await page.screenshot({ type: "png", clip })));
  return { image, draws, at };
}

// A picture that moves by itself for `lasts` milliseconds moves in the page too: two looks at
// its area, `shots` milliseconds after it appeared, differ (the page drew it anew, not only what
// else changed), and it is drawn at least 20 times a second between them. Once its time is over
// the page stops by itself, soon, and is idle: no frame drawn, none asked for.
async function assertMoves(page, { picture, since, clip, shots: [first, second], lasts, label }) {
  const a = await shotAt(page, since, first, clip);
  const b = await shotAt(page, since, second, clip);
  const differ = differingPixels(a.image, b.image, 8);
  const draws = b.draws - a.draws;
  const seconds = (b.at - a.at) / 1000;
  console.log(`  ${label}: looks at ${Math.round(a.at)} and ${Math.round(b.at)} ms differ in ${differ} of ` +
              `${a.image.width * a.image.height} pixels; ${draws} frames drawn between`);
  assert.ok((await drawn(page)).includes(picture), `${label}: ${picture} is still drawn`);
  assert.ok(differ > 200, `${label}: it stands still in the page (${differ} pixels changed)`);
  assert.ok(draws >= 20 * seconds, `${label}: only ${draws} frames drawn in ${seconds.toFixed(2)} s while it moves`);

  const state = () => page.evaluate((s) => ({
    at: performance.now() - s,
    counts: [window.frameRequests, window.juegoquiz.stats.draws],
    wish: window.juegoquiz.stats.wishes.at(-1) ?? -1,
  }), since);
  // Stopped: three looks in a row with nothing asked for, and nothing drawn or asked meanwhile.
  let last = await state();
  for (let quiet = 0; quiet < 3;) {
    assert.ok(last.at < lasts + 1500, `${label}: the page still draws ${Math.round(last.at)} ms after it appeared`);
    await sleep(100);
    const now = await state();
    quiet = now.wish < 0 && now.counts.join() === last.counts.join() ? quiet + 1 : 0;
    last = now;
  }
  await sleep(1000);
  assert.deepEqual((await state()).counts, last.counts, `${label}: once it is still, nothing is asked for or drawn`);
}

// ---- The safe area ----

// A phone whose notch takes 47 CSS pixels of the top and whose home bar takes 24 of the bottom.
const notched = Object.freeze({ width: 360, height: 640, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
const notch = Object.freeze({ top: 47, bottom: 24 });

const near = (p, colour, tolerance = 2) => colour.every((c, k) => Math.abs(p[k] - c) <= tolerance);

// The pixels of rows [y0, y1) and columns [x0, x1) of `image` that are not `colour`: how many, and
// the first of them.
function otherThan(image, [x0, y0, x1, y1], colour) {
  let count = 0;
  let first = null;
  for (let y = y0; y < y1; ++y) {
    for (let x = x0; x < x1; ++x) {
      const p = image.at(x, y);
      if (near(p, colour)) continue;
      count += 1;
      first ??= `${p.slice(0, 3)} at ${x},${y}`;
    }
  }
  return { count, first };
}

export const phoneCases = {
  // The phone's back does what Escape does: it closes the top panel or screen, one a back, on
  // the way to the menu, and only the back from the menu leaves the page, for the one the game
  // was opened from.
  async back({ server, browser }) {
    const page = await browser.newPage();
    const earlier = `${server.url}manifest.webmanifest`;
    await page.goto(earlier);
    await openGame(browser, server.url, page);
    const back = async (label) => {
      await page.goBack();
      assert.equal(page.url(), server.url, `${label}: the back left the game`);
      await still(page);
      return screensDrawn(page);
    };
    for (const name of ["BotonJugar", "BotonDificultadPrincipiante", "Pregunta1", "Pregunta1Pista"]) {
      await touch(page, name);
    }
    assert.deepEqual(await screensDrawn(page),
                     ["SelectorDeDificultad", "DificultadPrincipiante", "Pregunta1Detallada", "PanelPistaSolucion1"],
                     "the hint open over its question, on the board");
    for (const [from, shown] of [
      ["the hint", ["SelectorDeDificultad", "DificultadPrincipiante", "Pregunta1Detallada"]],
      ["the question", ["SelectorDeDificultad", "DificultadPrincipiante"]],
      ["the board", ["SelectorDeDificultad"]],
      ["the level selector", ["MenuPrincipal"]],
    ]) {
      assert.deepEqual(await back(`back from ${from}`), shown, `back from ${from}`);
    }
    for (const [button, panel] of [["BotonMasJuegos", "PanelMasJuegos"], ["BotonTuPartida", "PanelTuPartida"]]) {
      await touch(page, button);
      assert.deepEqual(await screensDrawn(page), ["MenuPrincipal", panel], `${button} opens its panel`);
      assert.deepEqual(await back(`back from ${panel}`), ["MenuPrincipal"], `back from ${panel}`);
    }
    await page.goBack();
    for (let tries = 0; tries < 50 && page.url() !== earlier; ++tries) await sleep(100);
    assert.equal(page.url(), earlier, "the back from the menu leaves the game for the page it was opened from");
  },

  // The completed game's confetti falls in the page: a save with all 125 questions right,
  // imported as a player imports one (the game's own question answered yes), and the game opened
  // on it again.
  async confetti({ server, browser }) {
    const page = await browser.newPage();
    await countFrameRequests(page);
    await openGame(browser, server.url, page, flat, { realFrames: true });
    const save = saveAfter(answers(1, 125), scratch);
    assert.equal(await page.evaluate((bytes) => window.juegoquiz.importBytes(new Uint8Array(bytes)), [...save]), true,
                 "the save is offered");
    await still(page);
    // The yes: the game starts again on the save, and the file is kept for the next visit.
    await page.touchscreen.tap(...(await touchPoint(page, rectOf("PanelConfirmarImportarAceptar"))));
    await saved(page);
    // Between the header and the panel's box, where the pieces fall in front of the menu.
    const clip = await clipOf(page, [0, 70, 540, 180]);
    await page.reload();
    const since = await appearance(page, "PanelJuegoCompletadoConfeti");
    await assertMoves(page, { picture: "PanelJuegoCompletadoConfeti", since, clip, shots: [300, 800], lasts: 3000,
                              label: "the confetti" });
  },

  // The minigame's burst flies apart in the page, after the creature's own fading is over: a
  // question answered wrong, the hint's way to the minigame, and 50 quick taps on the creature.
  async burst({ server, browser }) {
    const page = await browser.newPage();
    await countFrameRequests(page);
    await openGame(browser, server.url, page, flat, { realFrames: true });
    for (const name of ["BotonJugar", "BotonDificultadPrincipiante"]) await touch(page, name);
    await toMinigame(page);
    assert.ok((await drawn(page)).includes("Criatura"), "the minigame's creature");
    const clip = await clipOf(page, rectOf("MiniJuegoExplosion"));
    // 49 in a quick run, which keeps the page busy while they go in; then the last one by itself,
    // watched as it goes in, so that the burst is seen when it starts.
    await drumCanvas(page, rectOf("Criatura"), 49);
    await still(page);
    assert.ok(!(await drawn(page)).includes("MiniJuegoExplosion"), "no burst before the 50th tap");
    const last = touchPoint(page, rectOf("Criatura"));
    const [since] = await Promise.all([appearance(page, "MiniJuegoExplosion"),
                                       last.then((p) => page.touchscreen.tap(...p))]);
    await assertMoves(page, { picture: "MiniJuegoExplosion", since, clip, shots: [580, 860], lasts: 1000,
                              label: "the burst" });
  },

  // The phone buzzes with a wrong answer, as a player touches it, and not with a right one;
  // with the sound switched off on the menu, a wrong answer is silent and still.
  async vibration({ server, browser }) {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(() => {
      window.buzzes = [];
      Object.defineProperty(Navigator.prototype, "vibrate", {
        configurable: true,
        value: (pattern) => (window.buzzes.push(pattern), true),
      });
    });
    await openGame(browser, server.url, page, flat);
    const buzzes = () => page.evaluate(() => window.buzzes);
    for (const name of ["BotonJugar", "BotonDificultadPrincipiante", "Pregunta1", answerButton(1, true)]) {
      await touch(page, name);
    }
    assert.deepEqual(await buzzes(), [], "a right answer does not buzz");
    for (const name of ["Pregunta1Volver", "Pregunta2", answerButton(2, false)]) await touch(page, name);
    assert.deepEqual(await buzzes(), [[40]], "a wrong answer buzzes once, briefly");
    for (const name of ["Pregunta2Volver", "DificultadPrincipianteVolver", "SelectorVolver", "BotonSonido"]) {
      await touch(page, name);
    }
    assert.equal(await page.evaluate(() => window.juegoquiz.value("muted")), "1", "the sound is off");
    for (const name of ["BotonJugar", "BotonDificultadPrincipiante", "Pregunta3", answerButton(3, false)]) {
      await touch(page, name);
    }
    assert.ok((await drawn(page)).includes("Pantalla3BloqueadaIncorrecto"), "question 3 answered wrong");
    assert.deepEqual(await buzzes(), [[40]], "with the sound off, a wrong answer does not buzz");
  },

  // A system that asks for less motion gets it, from the moment it asks and from the start: the
  // page hands the game the value its transitions fade by (how they draw then: the host's
  // transition tests).
  async reduced_motion({ server, browser }) {
    const page = await browser.newPage();
    await openGame(browser, server.url, page, flat);
    const asked = () => page.evaluate(() => window.juegoquiz.value("reducedMotion"));
    // A change of the system's setting reaches the page as an event, a moment later.
    const settles = (want) => page.waitForFunction((w) => window.juegoquiz.value("reducedMotion") === w,
                                                   { polling: 20, timeout: 5000 }, want).catch(() => {});
    assert.equal(await asked(), "", "motion as usual");
    await page.emulateMediaFeatures([{ name: "prefers-reduced-motion", value: "reduce" }]);
    await settles("1");
    assert.equal(await asked(), "1", "the page follows the system's setting as it changes");
    await page.reload();
    await page.waitForFunction(() => window.juegoquiz?.started);
    assert.equal(await asked(), "1", "and from the start");
    await page.emulateMediaFeatures([{ name: "prefers-reduced-motion", value: "no-preference" }]);
    await settles("");
    assert.equal(await asked(), "", "and back");
  },

  // A notch and a home bar: the canvas sits inside the safe area (the star counts below the
  // notch, not under it), and the bars the safe area leaves carry the screen shown: above it the
  // header's colour, below it and beside it the colours of the screen's own edges.
  async notch({ server, browser }) {
    const page = await browser.newPage();
    // Chromium's own emulation of env(safe-area-inset-*), as a phone's browser gives them: the
    // page measures them as it would on the phone.
    const cdp = await page.createCDPSession();
    await cdp.send("Emulation.setSafeAreaInsetsOverride",
                   { insets: { top: notch.top, bottom: notch.bottom, left: 0, right: 0 } });
    await openGame(browser, server.url, page, notched);
    const { width, height, ratio, insets } = await canvasGeometry(page);
    assert.deepEqual(insets, { top: notch.top * ratio, right: 0, bottom: notch.bottom * ratio, left: 0 },
                     "this Chromium emulates the safe area's insets");
    const box = letterbox(width, height, undefined, insets);
    const [left, top] = box.offset;
    const right = Math.round(left + 540 * box.scale);
    const bottom = Math.round(top + 960 * box.scale);
    console.log(`  ${width}x${height}: the canvas at ${left},${top} to ${right},${bottom}`);
    const header = imageColour("BarraSuperior");

    for (const { screen, body, reach } of [
      { screen: "MenuPrincipal", body: imageColour("MenuPrincipal"), reach: async () => {} },
      { screen: "DificultadPrincipiante", body: imageColour("DificultadPrincipiante"),
        reach: async () => { for (const n of ["BotonJugar", "BotonDificultadPrincipiante"]) await touch(page, n); } },
      { screen: "CanvasMiniJuego", body: imageColour("CanvasMiniJuego"), reach: () => toMinigame(page) },
    ]) {
      await reach();
      assert.ok((await drawn(page)).includes(screen), `${screen} is shown`);
      const image = await screenshot(page);
      // The star count's digits, white on the header, where the safe area puts them.
      const digits = pixelsOfColour(image, rectOf("EstrellasGanadasText"), [255, 255, 255], 40, insets);
      assert.ok(digits.count > 100,
                `${screen}: the star count is not below the notch (${digits.count} white pixels where it belongs)`);
      const rowOf = (y) => Math.round(top + y * box.scale);
      const checks = [
        ["the bar above the canvas", [0, 0, width, top], header],
        ["the header's first row", [left, top, right, top + 1], header],
        ["the bar below the canvas", [0, bottom, width, height], body],
        ["the canvas's last row", [left, bottom - 1, right, bottom], body],
        ["the bars beside the header", [0, rowOf(30), left, rowOf(30) + 1], header],
        ["the bars beside the header", [right, rowOf(30), width, rowOf(30) + 1], header],
        ["the bars beside the screen", [0, rowOf(600), left, rowOf(600) + 1], body],
        ["the bars beside the screen", [right, rowOf(600), width, rowOf(600) + 1], body],
      ];
      for (const [what, area, colour] of checks) {
        const { count, first } = otherThan(image, area, colour);
        assert.equal(count, 0, `${screen}: ${what} is not ${colour} in ${count} pixels (the first: ${first})`);
      }
    }
  },
};
