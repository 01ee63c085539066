// The browser cases of play: taps through the letterbox, the picture against the desktop's,
// ratios, links, two tabs, idle frames, a lost context, keys and the menu's music (run by browser_test.mjs).
import assert from "node:assert/strict";
import { writeFileSync } from "node:fs";
import { join } from "node:path";
import { countFrameRequests, phone } from "./browser.mjs";
import { answers, desktopScreenshot, imageColour, rectOf, saveAfter, wideCanvas, wideRectOf } from "./game.mjs";
import {
  differingPixels, letterbox, openGame, pixelsOfColour, saved, screenshot, settled, sleep, tapCanvas, waitStarted,
} from "./harness.mjs";
import {
  answerByTouch, assertDiffers, assertLooksLike, atDesktopSize, desktopSize, header, pressLines, scratch, tapAll,
  toBoard,
} from "./browser_checks.mjs";

export const playCases = {
  // A question answered by touch through the letterbox: the tick shows on its tile where the
  // scene places it, and a reload finds the progress, the star count and the tick as the
  // desktop draws them.
  async answer_by_touch({ server, browser }) {
    const page = await openGame(browser, server.url, null, { ...phone, deviceScaleFactor: 3 });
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
    const green = imageColour("BotonJugar");
    // Turned on its side, the phone shows the scene's wide arrangement.
    const check = async (width, height, ratio, wide = false) => {
      const jugar = wide ? wideRectOf("BotonJugar") : rectOf("BotonJugar");
      const canvas = wide ? wideCanvas : [540, 960];
      await page.waitForFunction((w, h) => document.getElementById("juego").width === w &&
                                           document.getElementById("juego").height === h,
                                 { timeout: 10_000 }, width * ratio, height * ratio);
      await settled(page);
      const image = await screenshot(page);
      const label = `${width}x${height} at ${ratio}`;
      assert.deepEqual([image.width, image.height], [width * ratio, height * ratio], label);
      const [edge, y] = letterbox(image.width, image.height, canvas).toPixels(jugar[0], jugar[1] + jugar[3] / 2).map(Math.round);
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
    await check(780, 360, 3, true);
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
    await tapAll(page, ["BotonTuPartida", "BotonPrivacidad"]);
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
    assert.equal(await second.evaluate(() => document.getElementById("aviso").hidden), true);
    const desktop = desktopScreenshot(["frames 2"], { scratch, save: saveAfter(answers(1, 1), scratch) });
    for (const rect of header()) assertLooksLike(await screenshot(second), desktop, rect, "the second tab's progress");
  },

  // Idle, the game draws nothing and asks for no animation frame; a tap animates and stops; the
  // hint's one-second wait ends by itself, on a timer, not on frames, and shows the answer as
  // the desktop does after the same wait.
  async idle({ server, browser }) {
    const page = await browser.newPage();
    await countFrameRequests(page);
    await openGame(browser, server.url, page, undefined, { realFrames: true });
    await page.setViewport(desktopSize);
    await page.reload();
    await waitStarted(page);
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

  // The menu's music, as the page's audio graph plays it: a looping buffer source of the
  // music's 12 s on the menu, running after a touch (which a browser may ask for before a page
  // makes sound; the tests' Chromium does not); the sound button
  // stops it and brings it back, the next screen stops it and the menu brings it back.
  async menu_music({ server, browser }) {
    const page = await openGame(browser, server.url);
    const graph = () => page.evaluate(() => {
      const a = window.juegoquiz.audio;
      return { looping: a.looping, state: a.context.state, loop: a.loopSource?.loop ?? false,
               seconds: a.loopSource?.buffer.duration ?? 0, time: a.context.currentTime };
    });
    const before = await graph();
    assert.equal(before.looping, "musica", "the menu asks for its music from the start");
    await tapCanvas(page, rectOf("MenuSubtitulo"));  // a touch on no control
    await page.waitForFunction(() => window.juegoquiz.audio.context.state === "running", { timeout: 10_000 });
    const playing = await graph();
    assert.equal(playing.looping, "musica");
    assert.ok(playing.loop, "the music's source loops");
    assert.ok(playing.seconds >= 8 && playing.seconds <= 16, `a loop of ${playing.seconds} s`);
    await sleep(300);
    assert.ok((await graph()).time > playing.time, "the audio graph runs");
    const after = async (name, looping, why) => {
      await tapCanvas(page, rectOf(name));
      await settled(page);
      const now = await graph();
      assert.equal(now.looping, looping, why);
      assert.equal(now.loop, looping !== null, `${why}: the graph's looping source`);
    };
    await after("BotonSonido", null, "the sound button stops the music");
    await after("BotonSonido", "musica", "the sound button brings the music back on the menu");
    await after("BotonJugar", null, "the level selector has no music");
    await page.keyboard.press("Escape");
    await settled(page);
    assert.equal((await graph()).looping, "musica", "back on the menu, the music again");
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
